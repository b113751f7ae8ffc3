/*
 * Converts the main window's appearance settings to and from three config rows found by itemcode,
 * and defines the integer encodings of colours and font styles those rows hold. loadconfig and
 * saveconfig walk the same rows in the same order; a row not found goes into missingRows and the
 * next is tried. Reading stops at RowReader's first unreadable column; writing runs in one
 * transaction and on any error cancels the view's edit and rereads it.
 */
#include "custom/appearancesettings.h"

#include "store/database.h"
#include "store/tableview.h"
#include "store/viewfunctions.h"

#include <QVariant>

#include <limits>

namespace inkhaven::custom {
namespace {

// Masks a style value down to the four FontStyleBit flags, 15 in all.
constexpr int styleBits = Bold | Italic | Underline | StrikeOut;
// The high byte that marks a named colour; OR-ing an index into it makes the value negative.
constexpr quint32 systemColourMark = 0xFF000000u;

// One config row's values, read in the order of its columns; the first that cannot be read
// stops the reading and says which.
class RowReader {
public:
    RowReader(const store::TableView& config, const char* item) : config_(config), item_(item) {}

    bool number(const char* column, qint32& target) {
        const QVariant value = config_.value(QString::fromLatin1(column));
        bool ok = false;
        // A null or empty value leaves ok false and so fails; so does text outside the qint32
        // range, such as 3000000000.
        const qint64 n = value.isNull() ? 0 : value.toString().trimmed().toLongLong(&ok);
        if (!ok || n < std::numeric_limits<qint32>::min() || n > std::numeric_limits<qint32>::max())
            return fail(column, value);
        target = qint32(n);
        return true;
    }
    bool style(const char* column, int& target) {
        const QVariant value = config_.value(QString::fromLatin1(column));
        const std::optional<int> style = str2fstyle(value.toString());
        if (!style)
            return fail(column, value);
        target = *style;
        return true;
    }
    bool font(FontDescription& font) {
        // The face name is read as text and cannot fail; the other four columns are read in order
        // and the first failure stops the rest.
        font.name = config_.text(QStringLiteral("fontname"));
        return number("fontcolor", font.colour) && number("fontsize", font.size) && style("fontstyle", font.style) &&
               number("fontcharset", font.charset);
    }
    QString error() const { return error_; }

private:
    bool fail(const char* column, const QVariant& value) {
        error_ = QStringLiteral("The appearance settings could not be read: the value \"%1\" of %2 in the config "
                                "row \"%3\" is not a whole number.")
                     .arg(value.toString(), QString::fromLatin1(column), QString::fromLatin1(item_));
        return false;
    }

    const store::TableView& config_;
    const char* item_;
    QString error_;
};

bool writeFont(store::TableView& config, const FontDescription& font) {
    // Short-circuits at the first column the view refuses; the style is written masked, through
    // fstyle2str.
    return config.setValue(QStringLiteral("fontname"), font.name) &&
           config.setValue(QStringLiteral("fontcolor"), font.colour) &&
           config.setValue(QStringLiteral("fontsize"), font.size) &&
           config.setValue(QStringLiteral("fontstyle"), fstyle2str(font.style)) &&
           config.setValue(QStringLiteral("fontcharset"), font.charset);
}

} // namespace

qint32 storedSystemColour(SystemColour colour) { return qint32(systemColourMark | quint32(colour)); }

qint32 storedPlainColour(int red, int green, int blue) {
    // Red goes in the low byte, then green and blue, each masked to 8 bits first; e.g. (255, 128,
    // 0) gives 0x000080FF, which is 33023.
    return qint32((red & 0xFF) | ((green & 0xFF) << 8) | ((blue & 0xFF) << 16));
}

std::optional<SystemColour> systemColour(qint32 stored) {
    if (stored >= 0)
        return std::nullopt;
    const int index = int(quint32(stored) & 0x00FFFFFFu);
    // Only indexes the enum names are accepted: 0 to 30 without 25, which SystemColour skips.
    if (index < int(SystemColour::ScrollBar) || index > int(SystemColour::MenuBar) || index == 25)
        return std::nullopt;
    return SystemColour(index);
}

QString fstyle2str(int style) { return QString::number(style & styleBits); }

std::optional<int> str2fstyle(const QString& text) {
    bool ok = false;
    const qint64 value = text.trimmed().toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    // E.g. "20" gives 20 & 15 = 4, Underline; "-1" gives all four bits.
    return int(value & styleBits);
}

ConfigOutcome loadconfig(store::TableView& config, AppearanceSettings& settings) {
    ConfigOutcome outcome;
    struct Row {
        const char* item;
        FontDescription* font;
        qint32* colour;
        qint32* grid;
    };
    const Row rows[] = {
        {selectorsItem, &settings.selectorsFont, &settings.selectorColour, &settings.gridColour},
        {labelsItem, &settings.labelsFont, &settings.labelsColour, nullptr},
        {editsItem, &settings.editsFont, &settings.editsColour, nullptr},
    };
    for (const Row& row : rows) {
        // A row not found is recorded and skipped; its group in settings keeps its old values.
        if (!store::searchtable(QString::fromLatin1(row.item), QStringLiteral("itemcode"), config)) {
            outcome.missingRows << QString::fromLatin1(row.item);
            continue;
        }
        RowReader reader(config, row.item);
        // The first unreadable value ends the whole load: groups already read, and the fields of
        // this row read before it, stay in settings.
        if (!reader.font(*row.font) || !reader.number("bgcolor", *row.colour) ||
            (row.grid && !reader.number("gridcolor", *row.grid))) {
            outcome.error = reader.error();
            return outcome;
        }
    }
    return outcome;
}

ConfigOutcome saveconfig(store::Database& db, store::TableView& config, const AppearanceSettings& settings) {
    ConfigOutcome outcome;
    // Nothing is written unless the transaction starts; its error then comes from the database.
    store::Transaction transaction(db);
    if (!transaction.isActive()) {
        outcome.error = db.lastError();
        return outcome;
    }
    struct Row {
        const char* item;
        const FontDescription& font;
        qint32 colour;
        std::optional<qint32> grid;
    };
    const Row rows[] = {
        {selectorsItem, settings.selectorsFont, settings.selectorColour, settings.gridColour},
        {labelsItem, settings.labelsFont, settings.labelsColour, std::nullopt},
        {editsItem, settings.editsFont, settings.editsColour, std::nullopt},
    };
    for (const Row& row : rows) {
        if (!store::searchtable(QString::fromLatin1(row.item), QStringLiteral("itemcode"), config)) {
            outcome.missingRows << QString::fromLatin1(row.item);
            continue;
        }
        // Each found row is put in edit state, written and posted before the next; a refusal at
        // any step ends the loop with the view's error.
        const bool written = config.edit() && writeFont(config, row.font) &&
                             config.setValue(QStringLiteral("bgcolor"), row.colour) &&
                             (!row.grid || config.setValue(QStringLiteral("gridcolor"), *row.grid)) && config.post();
        if (!written) {
            outcome.error = config.lastError();
            outcome.saidByView = true;
            break;
        }
    }
    // Commits only if every found row posted; a failed commit reports the database's error, so
    // saidByView stays false.
    if (outcome.error.isEmpty() && !transaction.commit())
        outcome.error = db.lastError();
    if (!outcome.error.isEmpty()) {
        // Rolled back: the view forgets the values it was given and reads the rows again.
        config.cancel();
        // A failed reread sets saidByView even when the kept error came from the commit.
        if (!store::refreshtable(config))
            outcome.saidByView = true;
    }
    return outcome;
}

} // namespace inkhaven::custom
