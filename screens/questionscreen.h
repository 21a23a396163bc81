#pragma once

#include "app/screen.h"
#include "quiz/tally.h"

namespace screens {

// A screen that asks one question and counts the answers given on it. Only its own handlers
// change the counts; anyone may read them.
class QuestionScreen : public app::Screen {
    Q_OBJECT
public:
    using app::Screen::Screen;

    std::int16_t RightCount() const { return m_tally.RightCount; }
    std::int16_t WrongCount() const { return m_tally.WrongCount; }

protected:
    void RecordRight() { quiz::RecordRight(m_tally); }
    void RecordWrong() { quiz::RecordWrong(m_tally); }
    void Record(bool right) { right ? RecordRight() : RecordWrong(); }
    void ShowVerdict(bool right);

private:
    friend struct TallyAccess;
    quiz::Tally m_tally;
};

} // namespace screens
