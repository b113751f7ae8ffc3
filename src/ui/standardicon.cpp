#include "ui/standardicon.h"

#include <QApplication>
#include <QFile>
#include <QHash>
#include <QIconEngine>
#include <QPainter>
#include <QPointer>

#include <memory>

// The pictures live in a static library, where nothing else would pull them in.
static void initToolkitIcons() { Q_INIT_RESOURCE(icons); }

namespace inkhaven::ui {
namespace {

// Made on first use; everything asked of it is answered by the icon it makes.
class LazyIconEngine : public QIconEngine {
public:
    explicit LazyIconEngine(std::function<QIcon()> make) : state_(std::make_shared<Shared>(std::move(make))) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatio() : 1.0;
        QPixmap drawn = scaledPixmap(rect.size() * ratio, mode, state, ratio);
        drawn.setDevicePixelRatio(ratio);
        painter->drawPixmap(rect, drawn);
    }
    // The made icon is asked at a ratio of 1 with sizes already in device pixels, so that the
    // device pixel ratio is not applied twice.
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return icon().pixmap(size, 1.0, mode, state).size();
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return icon().pixmap(size, 1.0, mode, state);
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal) override {
        return icon().pixmap(size, 1.0, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        return icon().availableSizes(mode, state);
    }
    QString iconName() override { return icon().name(); }
    // Answered without making the icon: layouts ask this long before anything is drawn.
    bool isNull() override { return false; }
    QString key() const override { return QStringLiteral("inkhaven-lazy"); }
    QIconEngine* clone() const override { return new LazyIconEngine(*this); }

private:
    // Copies of the icon share what was made.
    struct Shared {
        explicit Shared(std::function<QIcon()> m) : make(std::move(m)) {}
        std::function<QIcon()> make;
        QIcon icon;
        bool made = false;
    };

    const QIcon& icon() {
        if (!state_->made) {
            state_->made = true;
            state_->icon = state_->make();
            state_->make = nullptr;
        }
        return state_->icon;
    }

    std::shared_ptr<Shared> state_;
};

// Lives as a child of the style, so its pictures go with the style and never outlive the
// application.
class IconCache : public QObject {
public:
    using QObject::QObject;
    QHash<int, QIcon> icons;
};

QIcon cachedStandardIcon(QStyle::StandardPixmap which) {
    static QPointer<IconCache> cache;
    QStyle* style = QApplication::style();
    if (!style)
        return QIcon();
    if (!cache || cache->parent() != style)
        cache = new IconCache(style);
    auto found = cache->icons.constFind(int(which));
    if (found == cache->icons.cend())
        found = cache->icons.insert(int(which), style->standardIcon(which));
    return *found;
}

// The program's own pictures (from the Tango icon library), by standard name; a name the
// library has no picture of borrows one of the same meaning.
QIcon bundledIcon(const QString& name) {
    static const bool loaded = (initToolkitIcons(), true);
    Q_UNUSED(loaded)
    const QString file = name == QLatin1String("insert-link") ? QStringLiteral("document-open") : name;
    QIcon icon;
    for (const int size : {16, 24, 32}) {
        const QString path = QStringLiteral(":/inkhaven/icons/tango/%1/%2.png").arg(size).arg(file);
        if (QFile::exists(path))
            icon.addFile(path, QSize(size, size));
    }
    return icon;
}

// A disabled button's picture: grey and faint, so that it is not mistaken for an enabled one
// drawn in pale colours (a white page, a grey folder).
QPixmap faded(const QPixmap& normal) {
    QImage image = normal.toImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const int grey = qGray(line[x]);
            line[x] = qRgba(grey, grey, grey, qAlpha(line[x]) * 35 / 100);
        }
    }
    QPixmap result = QPixmap::fromImage(image);
    result.setDevicePixelRatio(normal.devicePixelRatio());
    return result;
}

// The icon with its disabled pictures made by faded() at the sizes buttons draw.
QIcon withFadedDisabled(const QIcon& icon) {
    if (icon.isNull())
        return icon;
    QIcon result;
    for (const int size : {16, 22, 24, 32, 48}) {
        const QPixmap normal = icon.pixmap(QSize(size, size), 1.0);
        if (normal.isNull())
            continue;
        result.addPixmap(normal, QIcon::Normal);
        result.addPixmap(faded(normal), QIcon::Disabled);
    }
    return result;
}

} // namespace

QIcon themeIcon(const QString& name) {
    return lazyIcon([name] {
        // "hicolor" is the theme every desktop falls back on, and holds the programs' own
        // pictures, not the standard ones: where it is all there is, no desktop chose a theme,
        // and looking a name up in it (reading its index of thousands of folders) finds nothing.
        const QString theme = QIcon::themeName();
        const bool desktopTheme = !theme.isEmpty() && theme != QLatin1String("hicolor");
        return withFadedDisabled(desktopTheme ? QIcon::fromTheme(name, bundledIcon(name)) : bundledIcon(name));
    });
}

QIcon lazyIcon(std::function<QIcon()> make) { return QIcon(new LazyIconEngine(std::move(make))); }

QIcon standardIcon(QStyle::StandardPixmap which) {
    return lazyIcon([which] { return cachedStandardIcon(which); });
}

} // namespace inkhaven::ui
