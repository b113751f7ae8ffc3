#include "ui/standardicon.h"

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace ui = inkhaven::ui;

namespace {

QImage drawn(const QIcon& icon, QIcon::Mode mode) {
    QImage image(24, 24, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    icon.paint(&painter, image.rect(), Qt::AlignCenter, mode);
    return image;
}

} // namespace

// A made-on-first-use icon must look exactly like the style's own, in every mode a toolbar
// draws, or buttons would show blank or wrong pictures.
TEST(StandardIcon, DrawsAsTheStyleIconDoes) {
    for (const QStyle::StandardPixmap which :
         {QStyle::SP_FileIcon, QStyle::SP_TrashIcon, QStyle::SP_DialogSaveButton, QStyle::SP_DirIcon}) {
        const QIcon lazy = ui::standardIcon(which);
        const QIcon direct = QApplication::style()->standardIcon(which);
        EXPECT_FALSE(lazy.isNull());
        for (const QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled}) {
            EXPECT_EQ(drawn(lazy, mode), drawn(direct, mode)) << "pixmap " << which << " mode " << mode;
            EXPECT_EQ(lazy.pixmap(16, mode).toImage(), direct.pixmap(16, mode).toImage());
        }
        EXPECT_EQ(lazy.actualSize(QSize(64, 64)), direct.actualSize(QSize(64, 64)));
        EXPECT_EQ(lazy.availableSizes(), direct.availableSizes());
    }
}
