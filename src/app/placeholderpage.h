#pragma once

#include "ui/page.h"

namespace inkhaven::app {

// A page whose content is not built yet: its tab and caption only.
class PlaceholderPage : public ui::Page {
    Q_OBJECT
public:
    PlaceholderPage(ui::PageContext& context, const QString& objectName, const QString& caption, QWidget* parent = nullptr);
    QString caption() const override { return caption_; }

private:
    QString caption_;
};

} // namespace inkhaven::app
