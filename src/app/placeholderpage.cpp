/*
 * Builds a content-less page that carries only the object name and caption it is given.
 */
#include "app/placeholderpage.h"

namespace inkhaven::app {

PlaceholderPage::PlaceholderPage(ui::PageContext& context, const QString& objectName, const QString& caption,
                                 QWidget* parent)
    : Page(context, parent), caption_(caption) {
    setObjectName(objectName);
    setAccessibleName(caption);
}

} // namespace inkhaven::app
