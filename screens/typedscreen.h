#pragma once

#include "screens/questionscreen.h"

namespace screens {

// A question answered by typing into a dialog, as often as the player likes; every attempt
// counts.
class TypedScreen : public QuestionScreen {
    Q_OBJECT
public:
    static constexpr const char *kExpected = "dentistas";

    TypedScreen(app::ScreenId id, const ui::ScreenDescription &description, app::ScreenRegistry &registry);

    const QString &lastReply() const { return m_lastReply; }

private:
    void answer();

    QString m_lastReply;
};

} // namespace screens
