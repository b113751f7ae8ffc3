#include "ui/lengthlimit.h"

#include "tree/textlength.h"

#include <QLineEdit>
#include <QToolTip>

#include <algorithm>

namespace inkhaven::ui {
namespace {
// Qt's own default: no limit of the editor's.
constexpr int unlimited = 32767;
} // namespace

LengthLimit::LengthLimit(int maxLength, QObject* parent) : QValidator(parent), maxLength_(maxLength) {}

QValidator::State LengthLimit::validate(QString& input, int& pos) const {
    const QString cut = tree::cutToLength(input, maxLength_);
    if (cut.size() == input.size())
        return Acceptable;
    input = cut;
    pos = std::min(pos, int(cut.size()));
    // validate() is const by Qt's contract; saying the cut changes nothing of the limit.
    Q_EMIT const_cast<LengthLimit*>(this)->textCut(maxLength_);
    return Acceptable;
}

QString textCutNotice(int maxLength) {
    return QStringLiteral("Only %1 characters fit here; the rest of the text was cut.").arg(maxLength);
}

LengthLimit* limitLength(QLineEdit* editor, int maxLength) {
    auto* limit = new LengthLimit(maxLength, editor);
    // Qt's limit counts UTF-16 units and would cut an emoji in two before the rule sees it.
    editor->setMaxLength(unlimited);
    editor->setValidator(limit);
    QObject::connect(limit, &LengthLimit::textCut, editor, [editor](int max) {
        QToolTip::showText(editor->mapToGlobal(QPoint(0, editor->height())), textCutNotice(max), editor);
    });
    return limit;
}

void limitLineLengths(QWidget* root) {
    QList<QLineEdit*> editors = root->findChildren<QLineEdit*>();
    if (auto* own = qobject_cast<QLineEdit*>(root))
        editors.prepend(own);
    for (QLineEdit* editor : std::as_const(editors))
        if (editor->maxLength() < unlimited && !editor->validator())
            limitLength(editor, editor->maxLength());
}

} // namespace inkhaven::ui
