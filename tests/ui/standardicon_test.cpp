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

// Every standard name the program asks for draws a picture, from the desktop's theme or the
// program's own set, and a disabled button's picture is told apart from an enabled one's.
TEST(ThemeIcon, EveryNameDrawsAndDisabledLooksDifferent) {
    const char* names[] = {"document-new",
                           "edit-delete",
                           "document-save",
                           "edit-copy",
                           "insert-link",
                           "list-remove",
                           "list-add",
                           "folder-new",
                           "view-refresh",
                           "edit-clear",
                           "document-print-preview",
                           "folder",
                           "text-x-generic"};
    const QString theme = QIcon::themeName();
    // The desktop's theme, and none at all: the program's own pictures then.
    for (const QString& tried : {theme, QStringLiteral("inkhaven-no-such-theme")}) {
        QIcon::setThemeName(tried);
        for (const char* name : names) {
            SCOPED_TRACE(std::string(name) + " in " + tried.toStdString());
            const QIcon icon = ui::themeIcon(QString::fromLatin1(name));
            const QImage normal = drawn(icon, QIcon::Normal);
            const QImage disabled = drawn(icon, QIcon::Disabled);
            QImage blank(normal.size(), normal.format());
            blank.fill(Qt::transparent);
            EXPECT_NE(normal, blank);
            EXPECT_NE(normal, disabled);
        }
    }
    QIcon::setThemeName(theme);
}
