#pragma once

#include "app/mainwindow.h"
#include "store/workspace.h"
#include "support/fixture.h"
#include "support/modeltesting.h"
#include "support/tempfolder.h"
#include "support/testprompter.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace inkhaven::testing {

// The real main window on a fresh working database in a temporary program folder, with the
// test prompter. Fill the database through fixture() first, then call start().
class WindowFixture {
public:
    explicit WindowFixture(TempProgramFolder::Database database = TempProgramFolder::Database::Fresh);
    ~WindowFixture();

    Fixture& fixture();
    // Runs start-up and shows the window; answers what startUp() answered.
    bool start();
    // Closes the window as the author does and starts the program again on the same folder.
    bool restart();

    app::MainWindow& window() { return *window_; }
    store::Workspace& workspace() { return workspace_; }
    TestPrompter& prompter() { return prompter_; }
    const TempProgramFolder& folder() const { return folder_; }

    // A control by its object name, on whichever page it is (pages not built yet are built);
    // fails the test when there is none.
    template <typename T> T* find(const QString& objectName) {
        T* child = window_->findChild<T*>(objectName);
        if (!child) {
            window_->buildAllPages();
            child = window_->findChild<T*>(objectName);
        }
        // Models of pages built just now are watched before the test acts on them.
        testNewModels();
        EXPECT_NE(child, nullptr) << "no control named " << objectName.toStdString();
        return child;
    }
    void showPage(const QString& objectName) {
        window_->showPage(objectName);
        testNewModels();
    }
    void pressF4();
    // Clicks a button or tool button by object name (it must be enabled to act).
    void click(const QString& objectName);
    // Enters a control as the author does: gives it the focus.
    void enter(QWidget* widget);

private:
    TempProgramFolder folder_;
    std::unique_ptr<Fixture> fixture_;
    TestPrompter prompter_;
    store::Workspace workspace_;
    std::unique_ptr<app::MainWindow> window_;
};

} // namespace inkhaven::testing
