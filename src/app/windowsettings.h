#pragma once

#include <QRect>
#include <QSize>
#include <QString>

#include <memory>

class QSettings;
class QVariant;
class QWidget;

namespace inkhaven::app {

// What the main window looked like when it was last closed: its geometry, the positions of its
// splitters and the page that showed. Kept in a small file beside the working database, so that
// every program folder (a portable copy, a --home folder, a test's temporary folder) has its own
// and nothing is written where the author did not put the program's data.
class WindowSettings {
public:
    explicit WindowSettings(const QString& programFolder);
    ~WindowSettings();
    WindowSettings(const WindowSettings&) = delete;
    WindowSettings& operator=(const WindowSettings&) = delete;

    static QString fileName();

    // The stored size and position; on a first start a size that uses the screen well, centred.
    void restoreGeometry(QWidget* window) const;
    void saveGeometry(const QWidget* window);
    // Every named splitter of the window below root (a page is built later than the window).
    void restoreSplitters(const QWidget* root) const;
    void saveSplitters(const QWidget* root);
    QString lastPage() const;
    void setLastPage(const QString& objectName);
    // Writes what was stored to the file now.
    void sync();

private:
    void put(const QString& key, const QVariant& value);

    std::unique_ptr<QSettings> settings_;
};

// The size a window opens at on a first start: most of the screen's free area, not more than a
// page needs to breathe, never below the window's minimum.
QSize firstStartSize(const QSize& available, const QSize& minimum);

} // namespace inkhaven::app
