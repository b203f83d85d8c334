#include "ui/logpane/LogPane.h"

#include <algorithm>
#include <array>

void TLogPane::AppendSteps(const TRunSteps& Steps, std::span<const TStepCode> Codes) {
    const std::int64_t RowsBefore = Document.RowCount();
    const TLogDocument::TStepShapes& Shapes = Document.AppendSteps(Steps, Codes);
    const auto LastLine = std::find_if(Codes.rbegin(), Codes.rend(),
                                       [&Steps](TStepCode Code) { return Steps[Code].Logs; });
    if (LastLine == Codes.rend())
        return; // pump steps only: nothing logged, nothing paged
    Insertion = Steps[*LastLine].Colour;
    Caret = Anchor = Document.End();
    TopRow = TopAfterPageDowns(Steps, Shapes, Codes, RowsBefore);
    ScheduleRefresh();
}

std::int64_t TLogPane::TopAfterPageDowns(const TRunSteps& Steps,
                                         const TLogDocument::TStepShapes& Shapes,
                                         std::span<const TStepCode> Codes,
                                         std::int64_t RowsBefore) const {
    const std::int64_t Page = PageRowCount;
    std::int64_t Top = TopRow;
    std::int64_t Rows = RowsBefore;
    if (Rows < Page) {
        // Within the first page the bottom may still be row 0: each page
        // down as PageDown() makes it, with the rows the content had then.
        for (const TStepCode Code : Codes) {
            Rows += Shapes.Rows[Code];
            if (Steps[Code].Scrolls)
                Top = std::min(Top + Page, std::max<std::int64_t>(Rows - Page, 0));
        }
        return Top;
    }
    // Past it, a page down moves the top by a page or stops it at the bottom,
    // row R - P of R rows. After k of them, at rows R_1 .. R_k, the top is
    //     kP + min(Top, min_j (R_j - P - jP)).
    // R - P - (page downs so far)P can join the least at every line, not only
    // at those that page down: up to the next page down it only grows. So
    // the pass is one running sum and one running least, with no chain of
    // selects through the top from line to line.
    std::array<std::int64_t, StepCodeCount> Growth{};
    for (std::size_t Code = 0; Code < Steps.size(); ++Code)
        Growth[Code] = Shapes.Rows[Code] - (Steps[Code].Scrolls ? Page : 0);
    std::int64_t Reach = Rows - Page; // R - P - (page downs so far)P
    std::int64_t Least = Top;
    for (const TStepCode Code : Codes) {
        Reach += Growth[Code];
        Least = std::min(Least, Reach);
        Rows += Shapes.Rows[Code];
    }
    const std::int64_t Moved = Rows - Page - Reach; // kP
    return Least + Moved;
}
