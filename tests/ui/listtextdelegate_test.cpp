// A record list's rows drawn from texts kept laid out look exactly as the style draws them, in
// every state a row can be in.
#include "ui/listtextdelegate.h"

#include <QApplication>
#include <QImage>
#include <QListView>
#include <QPainter>
#include <QStringListModel>
#include <QStyle>
#include <QStyleFactory>

#include <gtest/gtest.h>

#include <memory>

namespace {

// The view's own options for a row, as it hands them to its delegate.
class ListView : public QListView {
public:
    // Fills an option as the view does before painting a row: first its own defaults, then the
    // row's rectangle in viewport coordinates.
    QStyleOptionViewItem rowOption(const QModelIndex& index) {
        QStyleOptionViewItem option;
        initViewItemOption(&option);
        option.rect = visualRect(index);
        return option;
    }
};

// Paints one row into an image the size of its rectangle, on white, so two delegates' output can
// be compared pixel by pixel.
QImage drawn(const QAbstractItemDelegate& delegate, const QStyleOptionViewItem& option, const QModelIndex& index) {
    QImage image(option.rect.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    // The rectangle sits at the row's place in the view. Shifting by its top-left corner lands the
    // row at the image's origin.
    painter.translate(-option.rect.topLeft());
    delegate.paint(&painter, option, index);
    return image;
}

TEST(ListTextDelegate, DrawsEveryRowAsTheStyleDoes) {
    // Declared before the list so the style outlives it. A fixed style keeps the comparison
    // independent of the platform style.
    const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("fusion")));
    ASSERT_NE(fusion, nullptr);
    // These cover a short title, a long one, mixed scripts including right-to-left, a tab, a line
    // break, a single blank and an empty text.
    const QStringList texts = {QStringLiteral("Harbour"),
                               QStringLiteral("The mill at the end of the valley road, by night"),
                               QStringLiteral("Ünïcødé — 東京 and שלום in one title"),
                               QStringLiteral("Tab\tbetween"),
                               QStringLiteral("Two\nlines"),
                               QStringLiteral(" "),
                               QString()};
    QStringListModel model(texts);
    ListView list;
    list.setStyle(fusion.get());
    list.setModel(&model);
    list.resize(220, 300);
    // The plain styled delegate is the reference that the other delegate must match exactly.
    const QStyledItemDelegate styled;
    const inkhaven::ui::ListTextDelegate kept;
    const struct {
        const char* name;
        QStyle::State set;
        QStyle::State cleared;
        int height; // 0: the row's own
    } states[] = {
        {"plain", {}, QStyle::State_Selected | QStyle::State_HasFocus, 0},
        {"selected", QStyle::State_Selected, QStyle::State_HasFocus, 0},
        {"selected with focus", QStyle::State_Selected | QStyle::State_HasFocus, {}, 0},
        {"focus only", QStyle::State_HasFocus, QStyle::State_Selected, 0},
        {"inactive selected", QStyle::State_Selected, QStyle::State_Active, 0},
        {"disabled", {}, QStyle::State_Enabled | QStyle::State_Selected, 0},
        {"taller row", QStyle::State_Selected, {}, 31},
        {"lower row", {}, {}, 7},
    };
    for (int row = 0; row < model.rowCount(); ++row) {
        const QModelIndex index = model.index(row, 0);
        for (const auto& state : states) {
            QStyleOptionViewItem option = list.rowOption(index);
            // Every case starts from the view's options, is forced active, then gets its set flags
            // added and its cleared flags removed. For example, "disabled" drops Enabled and
            // Selected.
            option.state = (option.state | state.set | QStyle::State_Active) & ~state.cleared;
            if (state.name == std::string("inactive selected"))
                option.state &= ~QStyle::State_Active;
            // Only the height changes; top and width stay, so the text must be placed in a
            // rectangle other than the row's own.
            if (state.height > 0)
                option.rect.setHeight(state.height);
            // An empty rectangle would give two empty images that are equal whatever was drawn.
            ASSERT_FALSE(option.rect.isEmpty());
            // Twice: the second time from the text kept laid out.
            for (int time = 1; time <= 2; ++time)
                EXPECT_EQ(drawn(kept, option, index), drawn(styled, option, index))
                    << state.name << ", time " << time << ": " << texts[row].toStdString();
        }
    }
}

} // namespace
