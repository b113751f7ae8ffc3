#pragma once

#include <QList>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include "ui/prompter.h"

#include <initializer_list>

namespace inkhaven::ui {

// Editors whose typing only a Save writes into the record: what they showed when the program
// last filled them (or the record was saved) is remembered, so that a move to another record or
// the window's close can tell whether the author's typing would be lost.
class UnsavedTyping {
public:
    void watch(std::initializer_list<QWidget*> editors);
    void watch(QWidget* editor);
    // The editors show the record as stored (just filled, emptied for a new record, or saved).
    void remember();
    // Something was typed since.
    bool changed() const;

    // Asks the author once what becomes of typing that would be lost.
    static Prompter::Unsaved ask(Prompter& prompter);

private:
    QStringList values() const;

    QList<QPointer<QWidget>> editors_;
    QStringList remembered_;
};

} // namespace inkhaven::ui
