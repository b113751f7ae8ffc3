/*
 * Supplies accessible interfaces for combo boxes, tab bars and specially marked labels through a
 * factory that installAccessibility registers with QAccessible once. Combo boxes report their
 * current text as value and open their list on the press and show-menu actions. Labels carrying
 * the value-label property read as caption and value together. Tab bars expose only their visible
 * tabs as children, creating a ShownTab per tab index on first request and caching its registered
 * id until the bar's interface is deleted.
 */
#include "ui/accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QTabBar>

namespace inkhaven::ui {
namespace {

// A QLabel gets ValueLabel only when this dynamic property is set to true on it.
constexpr const char* valueLabelProperty = "inkhavenValueLabel";

QString withoutMnemonic(QString text) {
    // Removes each ampersand not followed by another, so "Save && &Close" becomes "Save & Close".
    text.remove(QRegularExpression(QStringLiteral("&(?!&)")));
    return text;
}

// The caption a control is known by: its accessible name, else the text of the label that has it
// as buddy (what QAccessibleWidget answers when asked for a name).
class NamedComboBox : public QAccessibleWidget {
public:
    explicit NamedComboBox(QComboBox* combo) : QAccessibleWidget(combo, QAccessible::ComboBox) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value)
            return combo()->currentText();
        return QAccessibleWidget::text(t);
    }

    // The drop-down's list opens as the desktop's drop-downs do.
    QStringList actionNames() const override {
        // Both added actions open the list; the base widget's actions follow them.
        return QStringList{showMenuAction(), pressAction()} + QAccessibleWidget::actionNames();
    }
    void doAction(const QString& action) override {
        if (action == showMenuAction() || action == pressAction())
            combo()->showPopup();
        else
            QAccessibleWidget::doAction(action);
    }

private:
    QComboBox* combo() const { return static_cast<QComboBox*>(object()); }
};

// Read as "caption: value" (the caption alone when the label shows nothing).
class ValueLabel : public QAccessibleWidget {
public:
    explicit ValueLabel(QLabel* label) : QAccessibleWidget(label, QAccessible::StaticText) {}

    QString text(QAccessible::Text t) const override {
        // The factory creates this only for QLabel objects, so the cast holds.
        const auto* label = static_cast<QLabel*>(object());
        const QString value = label->text();
        switch (t) {
        case QAccessible::Name: {
            const QString caption = label->accessibleName();
            if (caption.isEmpty())
                return value;
            return value.isEmpty() ? caption : caption + QStringLiteral(": ") + value;
        }
        case QAccessible::Value:
            return value;
        default:
            return QAccessibleWidget::text(t);
        }
    }
};

// One tab of a tab bar that shows it.
class ShownTab : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    // The bar is held through a QPointer: once the bar is deleted isValid turns false and each
    // query answers empty.
    ShownTab(QTabBar* bar, int index) : bar_(bar), index_(index) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
    }
    // A tab has no QObject of its own; everything is read from the bar by index.
    QObject* object() const override { return nullptr; }
    QAccessible::Role role() const override { return QAccessible::PageTab; }
    QAccessible::State state() const override {
        QAccessible::State s;
        if (!isValid())
            return s;
        s.selectable = true;
        s.selected = index_ == bar_->currentIndex();
        s.focused = s.selected && bar_->hasFocus();
        s.disabled = !bar_->isTabEnabled(index_);
        return s;
    }
    QRect rect() const override {
        if (!isValid())
            return QRect();
        const QRect local = bar_->tabRect(index_);
        // The tab's rectangle in screen coordinates: its local top-left is mapped to global and
        // the size kept.
        return QRect(bar_->mapToGlobal(local.topLeft()), local.size());
    }
    // An index at or beyond count, or a hidden tab, makes the interface invalid.
    bool isValid() const override { return bar_ && index_ < bar_->count() && bar_->isTabVisible(index_); }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(bar_.data()); }
    QString text(QAccessible::Text t) const override {
        if (!isValid())
            return QString();
        switch (t) {
        case QAccessible::Name:
            return withoutMnemonic(bar_->tabText(index_));
        case QAccessible::Description:
            return bar_->tabToolTip(index_);
        default:
            return QString();
        }
    }
    // The names come from the bar's tab texts, so setting text does nothing.
    void setText(QAccessible::Text, const QString&) override {}

    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& action) override {
        if (isValid() && action == pressAction())
            bar_->setCurrentIndex(index_);
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

    int index() const { return index_; }

private:
    QPointer<QTabBar> bar_;
    int index_;
};

// A tab bar whose children are the tabs it shows; a hidden tab (a sub-page that is not in use)
// is not there for a screen reader either.
class ShownTabs : public QAccessibleWidget {
public:
    explicit ShownTabs(QTabBar* bar) : QAccessibleWidget(bar, QAccessible::PageTabList) {}
    // Each ShownTab that child created was registered with QAccessible and is deleted here by its
    // id.
    ~ShownTabs() override {
        for (const QAccessible::Id id : std::as_const(tabs_))
            QAccessible::deleteAccessibleInterface(id);
    }

    // Positions count visible tabs only: with tabs 0 to 3 and tab 1 hidden, position 1 is tab 2.
    int childCount() const override { return int(shownIndexes().size()); }
    QAccessibleInterface* child(int position) const override {
        const QList<int> shown = shownIndexes();
        if (position < 0 || position >= shown.size())
            return nullptr;
        const int index = shown[position];
        // tabs_ caches one interface per tab index, so repeated queries answer the same object; it
        // is mutable because child is const.
        if (const auto found = tabs_.constFind(index); found != tabs_.cend())
            return QAccessible::accessibleInterface(*found);
        auto* tab = new ShownTab(bar(), index);
        tabs_.insert(index, QAccessible::registerAccessibleInterface(tab));
        return tab;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        for (auto it = tabs_.cbegin(); it != tabs_.cend(); ++it)
            if (QAccessible::accessibleInterface(it.value()) == child)
                return int(shownIndexes().indexOf(it.key()));
        return -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        for (int position = 0; position < childCount(); ++position) {
            QAccessibleInterface* tab = child(position);
            if (tab && tab->rect().contains(x, y))
                return tab;
        }
        return nullptr;
    }
    QString text(QAccessible::Text t) const override {
        // The list is named after its current tab, with the mnemonic ampersand removed.
        if (t == QAccessible::Name && bar()->currentIndex() >= 0)
            return withoutMnemonic(bar()->tabText(bar()->currentIndex()));
        return QAccessibleWidget::text(t);
    }

private:
    QTabBar* bar() const { return static_cast<QTabBar*>(object()); }
    QList<int> shownIndexes() const {
        QList<int> shown;
        for (int i = 0; i < bar()->count(); ++i)
            if (bar()->isTabVisible(i))
                shown << i;
        return shown;
    }

    mutable QHash<int, QAccessible::Id> tabs_;
};

// Qt asks the factory for each object needing an interface; nullptr leaves other classes, and
// unmarked labels, to the default interfaces.
QAccessibleInterface* programAccessibility(const QString& className, QObject* object) {
    if (className == QLatin1String("QComboBox"))
        return new NamedComboBox(static_cast<QComboBox*>(object));
    if (className == QLatin1String("QTabBar"))
        return new ShownTabs(static_cast<QTabBar*>(object));
    if (className == QLatin1String("QLabel") && object->property(valueLabelProperty).toBool())
        return new ValueLabel(static_cast<QLabel*>(object));
    return nullptr;
}

} // namespace

void installAccessibility() {
    // The static flag keeps repeated calls from installing the factory more than once.
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    QAccessible::installFactory(programAccessibility);
}

} // namespace inkhaven::ui
