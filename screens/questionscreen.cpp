#include "screens/questionscreen.h"

#include <QLabel>

namespace screens {

void QuestionScreen::ShowVerdict(bool right)
{
    control<QLabel>("Label2").setText(QString::fromLatin1(right ? quiz::kRightWord : quiz::kWrongWord));
}

} // namespace screens
