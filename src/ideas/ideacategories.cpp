#include "ideas/ideacategories.h"

#include "store/commatext.h"
#include "store/database.h"
#include "store/viewfunctions.h"
#include "store/workspace.h"

namespace inkhaven::ideas {
namespace {

const QString categoryColumn = QStringLiteral("category");

// A failure of the database outside the views, which say their own.
CategoryChange failed(store::Workspace& workspace) {
    workspace.reportFailure(workspace.database().lastError());
    return CategoryChange::Failed;
}

// The category of exactly this name, looked up in the view's index; only when there is none,
// the first that is the same name by the rule categories are told apart by (typed in another
// case). "été" is never taken for an "Été" listed before it: they are two categories.
int findCategory(store::TableView& categories, const QString& name) {
    const int column = categories.columnIndex(categoryColumn);
    if (const int exact = categories.findRow(column, name); exact >= 0)
        return exact;
    const QVariantList names = categories.columnValues(categoryColumn);
    for (int row = 0; row < names.size(); ++row)
        if (sameCategoryName(names[row].toString(), name))
            return row;
    return -1;
}

CategoryChange deleteInTransaction(store::Workspace& workspace, const QString& name) {
    store::TableView& categories = workspace.ideaCategory();
    store::TableView& ideas = workspace.ideas();
    store::Transaction transaction(workspace.database());
    if (!transaction.isActive())
        return failed(workspace);
    // Categories may have been changed elsewhere since the box was filled.
    if (!categories.refresh())
        return CategoryChange::Failed;
    const int row = findCategory(categories, name);
    if (row < 0)
        return CategoryChange::NotFound;
    // The ideas of the category are going; what was typed into one of them goes with them.
    ideas.cancel();
    if (!categories.moveTo(row) || !categories.remove())
        return CategoryChange::Failed;
    const int column = ideas.columnIndex(categoryColumn);
    // From the end, so that removing a row never moves one that is still to be looked at.
    for (int idea = ideas.rowCount() - 1; idea >= 0; --idea) {
        const QVariant category = ideas.valueAt(idea, column);
        if (category.isNull() || category.toString() != name)
            continue;
        if (!ideas.moveTo(idea) || !ideas.remove())
            return CategoryChange::Failed;
    }
    if (!transaction.commit())
        return failed(workspace);
    return CategoryChange::Done;
}

} // namespace

QString categoryKey(const QString& name) {
    QString key = name;
    for (QChar& c : key)
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            c = QChar(c.unicode() + ('a' - 'A'));
    return key;
}

bool sameCategoryName(const QString& a, const QString& b) { return categoryKey(a) == categoryKey(b); }

QStringList categoryNames(store::Workspace& workspace) {
    return store::fromCommaText(store::GetAnyFielddata(categoryColumn, workspace.ideaCategory()));
}

CategoryChange addIdeaCategory(store::Workspace& workspace, const QString& name) {
    if (name.size() > maximumCategoryLength)
        return CategoryChange::TooLong;
    store::TableView& categories = workspace.ideaCategory();
    // Compared with what is stored now, categories changed elsewhere included.
    if (!categories.refresh())
        return CategoryChange::Failed;
    const QString key = categoryKey(name);
    for (const QString& existing : categoryNames(workspace))
        if (categoryKey(existing) == key)
            return CategoryChange::InUse;
    if (!categories.append() || !categories.setValue(categoryColumn, name) || !categories.post()) {
        categories.cancel();
        return CategoryChange::Failed;
    }
    return CategoryChange::Done;
}

CategoryChange deleteIdeaCategory(store::Workspace& workspace, const QString& name) {
    store::TableView& ideas = workspace.ideas();
    const CategoryChange change = deleteInTransaction(workspace, name);
    if (change == CategoryChange::Failed) {
        // Rolled back: the views may have dropped rows that are still stored. Views that cannot
        // be read again say so themselves.
        const bool reread = store::refreshEach({&workspace.ideaCategory(), &ideas});
        Q_UNUSED(reread)
    }
    return change;
}

} // namespace inkhaven::ideas
