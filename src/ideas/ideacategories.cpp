#include "ideas/ideacategories.h"

#include "store/commatext.h"
#include "store/database.h"
#include "store/viewfunctions.h"
#include "store/workspace.h"

namespace inkhaven::ideas {
namespace {

const QString categoryColumn = QStringLiteral("category");

CategoryChange failed(const QString& error) { return {CategoryChange::Outcome::Failed, error}; }

int findCategory(store::TableView& categories, const QString& name) {
    const int column = categories.columnIndex(categoryColumn);
    for (int row = 0; row < categories.rowCount(); ++row)
        if (categories.valueAt(row, column).toString().compare(name, Qt::CaseInsensitive) == 0)
            return row;
    return -1;
}

CategoryChange deleteInTransaction(store::Workspace& workspace, const QString& name) {
    store::TableView& categories = workspace.ideaCategory();
    store::TableView& ideas = workspace.ideas();
    store::Transaction transaction(workspace.database());
    if (!transaction.isActive())
        return failed(workspace.database().lastError());
    // Categories may have been changed elsewhere since the box was filled.
    if (!categories.refresh())
        return failed(categories.lastError());
    const int row = findCategory(categories, name);
    if (row < 0)
        return {CategoryChange::Outcome::NotFound, {}};
    // The ideas of the category are going; what was typed into one of them goes with them.
    ideas.cancel();
    if (!categories.moveTo(row) || !categories.remove())
        return failed(categories.lastError());
    const int column = ideas.columnIndex(categoryColumn);
    // From the end, so that removing a row never moves one that is still to be looked at.
    for (int idea = ideas.rowCount() - 1; idea >= 0; --idea) {
        const QVariant category = ideas.valueAt(idea, column);
        if (category.isNull() || category.toString() != name)
            continue;
        if (!ideas.moveTo(idea) || !ideas.remove())
            return failed(ideas.lastError());
    }
    if (!transaction.commit())
        return failed(workspace.database().lastError());
    return {};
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
        return {CategoryChange::Outcome::TooLong, {}};
    store::TableView& categories = workspace.ideaCategory();
    // Compared with what is stored now, categories changed elsewhere included.
    if (!categories.refresh())
        return failed(categories.lastError());
    const QString key = categoryKey(name);
    for (const QString& existing : categoryNames(workspace))
        if (categoryKey(existing) == key)
            return {CategoryChange::Outcome::InUse, {}};
    if (!categories.append() || !categories.setValue(categoryColumn, name) || !categories.post()) {
        const QString error = categories.lastError();
        categories.cancel();
        return failed(error);
    }
    return {};
}

CategoryChange deleteIdeaCategory(store::Workspace& workspace, const QString& name) {
    store::TableView& ideas = workspace.ideas();
    const CategoryChange change = deleteInTransaction(workspace, name);
    if (change.outcome == CategoryChange::Outcome::Failed) {
        // Rolled back: the views may have dropped rows that are still stored.
        (void)workspace.ideaCategory().refresh();
        (void)ideas.refresh();
    }
    return change;
}

} // namespace inkhaven::ideas
