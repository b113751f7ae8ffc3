#pragma once

#include <QString>

namespace inkhaven::store {
class Workspace;
}

namespace inkhaven::cast {

// Deletes the current character of the current book together with the book's scene cast rows
// that name it by its nick name (exact comparison), all in one transaction. A character that
// was never saved is only dropped. Answers the error text, empty on success; after a failure
// nothing is deleted and the views show the stored rows again.
QString deleteCharacterWithCast(store::Workspace& workspace);

} // namespace inkhaven::cast
