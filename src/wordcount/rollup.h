#pragma once

#include "wordcount/filecount.h"

#include <QString>
#include <QVariant>

namespace inkhaven::store {
class Database;
class Workspace;
} // namespace inkhaven::store

namespace inkhaven::tree {
class CodeNode;
}

namespace inkhaven::wordcount {

// What pressing a count button comes to; the page only shows it.
struct CountBoxResult {
    enum class Action {
        Nothing,  // leave the box and the record alone and say nothing
        SetCount, // put the level's toolbar and record into editing and count into the box
        Refusal,  // show message in red in the information box; nothing else changes
        Error,    // show message in the error box; nothing else changes
    };
    Action action = Action::Nothing;
    qint32 count = 0;
    // The count came from the linked document (which passes through the scratch area).
    bool fromFile = false;
    QString message;
};

// The count of a record's linked document for its count box. An empty link and one never set
// (null) count nothing; ".rtf" and unknown extensions are refused with their red texts; a file
// that cannot be read is an error naming it; a cancelled count is nothing.
CountBoxResult linkedFileCount(const QVariant& link, const QString& programFolder, const Progress& progress = {});

// The sum of the stored counts of every chapter of the book (a null count adds 0). A count being
// edited but not saved is not in it.
CountBoxResult booksumcount(store::Database& db, const QVariant& bookIdx);

// The sum of the stored counts of the scenes below chapterNode in the chapter and scene tree:
// every node of its subtree (scenes dropped onto a scene too) is looked up as the code of the
// book's first scene with that code, and each scene found adds its count once. Codes that no
// scene of the book carries add nothing; a node without children sums to 0. Without a node
// there is nothing to sum.
CountBoxResult chaptersumcount(store::Database& db, const QVariant& bookIdx, const tree::CodeNode* chapterNode);

// The three count buttons, on the current records of the workspace (book: `book`, chapter:
// `chapterx`, scene: `sectionall`). Book and chapter count their linked document when they have
// a link and otherwise sum the level below; the scene counts its linked document only. Without a
// current record they do nothing.
CountBoxResult bookCountButton(store::Workspace& workspace, const Progress& progress = {});
CountBoxResult chapterCountButton(store::Workspace& workspace, const tree::CodeNode* chapterNode,
                                  const Progress& progress = {});
CountBoxResult sceneCountButton(store::Workspace& workspace, const Progress& progress = {});

} // namespace inkhaven::wordcount
