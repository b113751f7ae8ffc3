#pragma once

#include <QString>
#include <QStringList>

namespace inkhaven::store {
class Workspace;
}

namespace inkhaven::ideas {

// An idea names its category by the category's text, and `Ideas.category` holds at most this
// many characters: a longer category could hold no idea.
inline constexpr int maximumCategoryLength = 50;

// Category names are unique without regard to the case of the letters A to Z; every other
// character, accented letters included, counts as it is.
QString categoryKey(const QString& name);
bool sameCategoryName(const QString& a, const QString& b);

// The category box's items: the non-empty categories in table order.
QStringList categoryNames(store::Workspace& workspace);

// Failed: the database refused; the failure has been said through the workspace.
enum class CategoryChange { Done, InUse, TooLong, NotFound, Failed };

// Stores a new category unless a stored one has the same name by the rule above, or the name
// is too long for an idea to carry it.
[[nodiscard]] CategoryChange addIdeaCategory(store::Workspace& workspace, const QString& name);

// Deletes the first category whose name equals `name` without regard to letter case, and every
// idea in the Ideas view whose category is exactly `name`, in one transaction: all of it or,
// after a failure, nothing (the views then show the stored rows again). When the category is
// found, a pending edit of an idea is dropped first; when it is not, nothing changes.
[[nodiscard]] CategoryChange deleteIdeaCategory(store::Workspace& workspace, const QString& name);

} // namespace inkhaven::ideas
