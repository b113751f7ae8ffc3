#include "support/qtmessages.h"

#include <QString>
#include <QtGlobal>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

namespace inkhaven::testing {
namespace {

// What the platform of the tests says on its own, not the program.
constexpr const char* allowed[] = {
    // No session of a desktop around the tests.
    "QStandardPaths: XDG_RUNTIME_DIR not set",
    // The offscreen platform has no window manager to ask.
    "This plugin does not support",
};

bool isAllowed(const QString& message) {
    for (const char* text : allowed)
        if (message.contains(QLatin1String(text)))
            return true;
    return false;
}

void handle(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    const QByteArray text = message.toLocal8Bit();
    if (type == QtDebugMsg || type == QtInfoMsg || isAllowed(message)) {
        std::fprintf(stderr, "%s\n", text.constData());
        return;
    }
    const char* where = context.file ? context.file : "Qt";
    if (type == QtFatalMsg || !::testing::UnitTest::GetInstance()->current_test_info()) {
        std::fprintf(stderr, "Qt message outside a test (%s:%d): %s\n", where, context.line, text.constData());
        std::abort();
    }
    ADD_FAILURE() << "Qt said (" << where << ":" << context.line << "): " << text.constData();
}

} // namespace

void failOnQtWarnings() { qInstallMessageHandler(&handle); }

} // namespace inkhaven::testing
