#pragma once

#include <QList>
#include <QPointer>
#include <QStringList>
#include <QVariantList>
#include <QWidget>

#include "ui/prompter.h"

#include <functional>
#include <initializer_list>

namespace inkhaven::ui {

// Editors whose typing only a Save writes into the record: what they showed when the program
// last filled them (or the record was saved) is remembered, so that a move to another record,
// another page or another book, or the window's close, can tell whether the author's typing
// would be lost, and can put it back when the author drops it.
class UnsavedTyping {
public:
    void watch(std::initializer_list<QWidget*> editors);
    void watch(QWidget* editor);
    // The editors show the record as stored (just filled, emptied for a new record, or saved).
    void remember();
    // Something was typed since.
    bool changed() const;
    // The editors show again what they showed when last remembered: the typing is dropped.
    // The editors say so by their change signals: call it while the page's filling is active.
    void restore();

    // Asks the author once what becomes of typing that would be lost: save runs for "Save"
    // (false when refused or failed, said by it), discard for "Discard". True when the move may
    // go on; false when the author stays (or the save failed).
    static bool settle(Prompter& prompter, const std::function<bool()>& save, const std::function<void()>& discard);

private:
    QStringList values() const;

    QList<QPointer<QWidget>> editors_;
    QStringList remembered_;
    QVariantList rememberedValues_;
};

} // namespace inkhaven::ui
