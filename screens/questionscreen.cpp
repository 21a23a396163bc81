#include "screens/questionscreen.h"

#include "ui/announcedlabel.h"

namespace screens {

void QuestionScreen::showVerdict(bool right)
{
    control<ui::AnnouncedLabel>("Label2").announce(QString::fromLatin1(right ? quiz::kRightWord : quiz::kWrongWord));
}

} // namespace screens
