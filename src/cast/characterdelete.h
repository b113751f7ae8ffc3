#pragma once

#include <QString>

namespace inkhaven::store {
class Workspace;
}

namespace inkhaven::cast {

// Deletes the current character of the current book together with the book's scene cast rows
// that name it by its nick name (exact comparison), all in one transaction. A character that
// was never saved is only dropped. False when the database refused: nothing is deleted, the
// views show the stored rows again and the failure has been said through the workspace.
[[nodiscard]] bool deleteCharacterWithCast(store::Workspace& workspace);

} // namespace inkhaven::cast
