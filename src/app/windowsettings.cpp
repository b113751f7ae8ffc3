#include "app/windowsettings.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <QSplitter>
#include <QWidget>

#include <algorithm>

namespace inkhaven::app {
namespace {

const QString geometryKey = QStringLiteral("window/geometry");
const QString lastPageKey = QStringLiteral("window/page");
const QString splitterGroup = QStringLiteral("splitters/");

// Gives a splitter its stored positions when it is first shown: only then has it the width the
// positions were taken at, so that they are not spread out again by the first layout.
class SplitterRestorer : public QObject {
public:
    SplitterRestorer(QSplitter* splitter, QByteArray state) : QObject(splitter), state_(std::move(state)) {
        splitter->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show) {
            static_cast<QSplitter*>(watched)->restoreState(state_);
            watched->removeEventFilter(this);
            deleteLater();
        }
        return false;
    }

private:
    QByteArray state_;
};

// The splitters that belong to the window itself, not to a dialog it owns.
QList<QSplitter*> windowSplitters(const QWidget* root) {
    QList<QSplitter*> found;
    for (QSplitter* splitter : root->findChildren<QSplitter*>())
        if (!splitter->objectName().isEmpty() && splitter->window() == root->window())
            found << splitter;
    return found;
}

} // namespace

WindowSettings::WindowSettings(const QString& programFolder) {
    if (!programFolder.isEmpty())
        settings_ = std::make_unique<QSettings>(programFolder + fileName(), QSettings::IniFormat);
}

WindowSettings::~WindowSettings() = default;

QString WindowSettings::fileName() { return QStringLiteral("inkhaven-window.ini"); }

QSize firstStartSize(const QSize& available, const QSize& minimum) {
    // A big screen leaves room around the window; a small one is mostly given to it.
    const int width = std::min(available.width() * 85 / 100, 1600);
    const int height = std::min(available.height() * 90 / 100, 1100);
    return QSize(std::max(width, minimum.width()), std::max(height, minimum.height()));
}

void WindowSettings::restoreGeometry(QWidget* window) const {
    if (settings_ && window->restoreGeometry(settings_->value(geometryKey).toByteArray()))
        return;
    const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    window->resize(firstStartSize(area.size(), window->minimumSize()));
    QRect placed(QPoint(), window->size());
    placed.moveCenter(area.center());
    window->move(placed.topLeft());
}

void WindowSettings::saveGeometry(const QWidget* window) {
    if (settings_)
        put(geometryKey, window->saveGeometry());
}

void WindowSettings::restoreSplitters(const QWidget* root) const {
    if (!settings_)
        return;
    for (QSplitter* splitter : windowSplitters(root)) {
        QByteArray state = settings_->value(splitterGroup + splitter->objectName()).toByteArray();
        if (state.isEmpty())
            continue;
        if (splitter->isVisible())
            splitter->restoreState(state);
        else
            new SplitterRestorer(splitter, std::move(state));
    }
}

void WindowSettings::saveSplitters(const QWidget* root) {
    if (!settings_)
        return;
    for (QSplitter* splitter : windowSplitters(root))
        put(splitterGroup + splitter->objectName(), splitter->saveState());
}

QString WindowSettings::lastPage() const { return settings_ ? settings_->value(lastPageKey).toString() : QString(); }

void WindowSettings::setLastPage(const QString& objectName) {
    if (settings_)
        put(lastPageKey, objectName);
}

void WindowSettings::put(const QString& key, const QVariant& value) {
    // A value given again is no change: the file is then not written again when the program
    // ends (which syncs it to the disk twice), as after most sessions.
    if (settings_->value(key) != value)
        settings_->setValue(key, value);
}

void WindowSettings::sync() {
    if (settings_)
        settings_->sync();
}

} // namespace inkhaven::app
