/*
 * Drives the real main window in tests. The window and workspace sit on a temporary program folder
 * with the test prompter. A database fixture is made only on demand, and start() commits it before
 * start-up. Each step that can create pages or models then calls testNewModels(), so the new
 * models are watched.
 */
#include "support/windowfixture.h"

#include "support/modeltesting.h"
#include "support/typing.h"

#include <QAbstractButton>
#include <QToolButton>

#include <gtest/gtest.h>

namespace inkhaven::testing {

WindowFixture::WindowFixture(TempProgramFolder::Database database) : folder_(database) {
    workspace_.setProgramFolder(folder_.path());
    // The window exists before start(), so tests can fill the database through fixture() before
    // start-up reads it.
    window_ = std::make_unique<app::MainWindow>(workspace_, prompter_);
    testNewModels();
}

WindowFixture::~WindowFixture() {
    // The fixture is released here, before the workspace, prompter and folder members are
    // destroyed. Member order alone would release it after them.
    window_.reset();
    fixture_.reset();
}

Fixture& WindowFixture::fixture() {
    if (!fixture_)
        fixture_ = std::make_unique<Fixture>(folder_.databasePath());
    return *fixture_;
}

bool WindowFixture::start() {
    // The rows written so far are there for the program to read.
    if (fixture_)
        fixture_->commit();
    // The result is kept and returned even when start-up fails, so the window is still shown and
    // tests can inspect it.
    const bool ok = window_->startUp();
    testNewModels();
    window_->show();
    window_->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
    return ok;
}

bool WindowFixture::restart() {
    window_->close();
    window_ = std::make_unique<app::MainWindow>(workspace_, prompter_);
    return start();
}

void WindowFixture::pressF4() {
    QWidget* target = QApplication::focusWidget();
    // With the focus in another window (a dialog) or nowhere, the key goes to the main window
    // itself.
    if (!target || target->window() != window_.get())
        target = window_.get();
    QTest::keyClick(target, Qt::Key_F4);
}

void WindowFixture::click(const QString& objectName) {
    // Pages are built only when no object of that name exists yet, so controls already found keep
    // their state.
    if (!window_->findChild<QObject*>(objectName))
        window_->buildAllPages();
    testNewModels();
    auto* button = window_->findChild<QAbstractButton*>(objectName);
    if (button) {
        EXPECT_TRUE(button->isEnabled()) << objectName.toStdString() << " is disabled";
        QTest::mouseClick(button, Qt::LeftButton);
        return;
    }
    // With no button of that name, a menu or toolbar action is triggered instead.
    auto* action = window_->findChild<QAction*>(objectName);
    ASSERT_NE(action, nullptr) << "no button or action named " << objectName.toStdString();
    EXPECT_TRUE(action->isEnabled()) << objectName.toStdString() << " is disabled";
    action->trigger();
}

void WindowFixture::enter(QWidget* widget) { enterAsAuthor(widget); }

} // namespace inkhaven::testing
