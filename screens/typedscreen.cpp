#include "screens/typedscreen.h"

#include <QInputDialog>

namespace screens {

TypedScreen::TypedScreen(app::ScreenId id, const ui::ScreenDescription &description, app::ScreenRegistry &registry)
    : QuestionScreen(id, description, registry)
{
    onClick("Command1", [this] { answer(); });
}

void TypedScreen::answer()
{
    bool confirmed = false;
    const QString reply = QInputDialog::getText(this, QStringLiteral("ingresos"), QStringLiteral("ingresa la respuesta"),
                                                QLineEdit::Normal, QString(), &confirmed);
    // Cancelling or closing the dialog is an empty reply.
    m_lastReply = confirmed ? reply : QString();
    // Exact: case, spaces and accents all count.
    const bool right = m_lastReply == QLatin1String(kExpected);
    Record(right);
    ShowVerdict(right);
}

} // namespace screens
