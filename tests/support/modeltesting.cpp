#include "support/modeltesting.h"

#include <QAbstractItemModel>
#include <QAbstractItemModelTester>
#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QTimer>

#include <vector>

namespace inkhaven::testing {
namespace {

// Sees every object given a parent. The object is still being built at that moment (its class is
// not yet its own), so it is only noted, and looked at once it is whole.
class ModelWatch : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* receiver, QEvent* event) override {
        if (event->type() == QEvent::ChildAdded) {
            QObject* child = static_cast<QChildEvent*>(event)->child();
            if (child) {
                born_.emplace_back(child);
                if (born_.size() == 1)
                    QTimer::singleShot(0, this, &ModelWatch::takeOn);
            }
        }
        return QObject::eventFilter(receiver, event);
    }

    void takeOn() {
        std::vector<QPointer<QObject>> born;
        born.swap(born_);
        for (const QPointer<QObject>& object : born) {
            auto* model = qobject_cast<QAbstractItemModel*>(object.data());
            if (!model || !QByteArray(model->metaObject()->className()).startsWith("inkhaven::") ||
                model->findChild<QAbstractItemModelTester*>(QString(), Qt::FindDirectChildrenOnly))
                continue;
            // A child of the model: it lives exactly as long as the model does.
            new QAbstractItemModelTester(model, QAbstractItemModelTester::FailureReportingMode::Fatal, model);
        }
    }

private:
    std::vector<QPointer<QObject>> born_;
};

ModelWatch* watch = nullptr;

} // namespace

void testEveryModel() {
    if (watch)
        return;
    watch = new ModelWatch(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(watch);
}

void testNewModels() {
    if (watch)
        watch->takeOn();
}

} // namespace inkhaven::testing
