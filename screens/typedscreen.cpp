#include "screens/typedscreen.h"

#include "ui/look.h"

#include <QInputDialog>

namespace screens {

TypedScreen::TypedScreen(app::ScreenId id, const ui::ScreenDescription &description, app::ScreenRegistry &registry)
    : QuestionScreen(id, description, registry)
{
    onClick("Command1", [this] { answer(); });
}

void TypedScreen::answer()
{
    QInputDialog dialog(this);
    dialog.setWindowTitle(QStringLiteral("ingresos"));
    dialog.setLabelText(QStringLiteral("ingresa la respuesta"));
    dialog.setTextEchoMode(QLineEdit::Normal);
    dialog.setTextValue(QString());
    dialog.setOkButtonText(ui::okText());
    dialog.setCancelButtonText(ui::cancelText());
    // Cancelling or closing the dialog is an empty reply.
    m_lastReply = dialog.exec() == QDialog::Accepted ? dialog.textValue() : QString();
    // Exact: case, spaces and accents all count.
    const bool right = m_lastReply == QLatin1String(kExpected);
    Record(right);
    ShowVerdict(right);
}

} // namespace screens
