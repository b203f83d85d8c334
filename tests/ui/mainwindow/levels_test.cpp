// What a mode button does with the level fields before a run: conversion,
// corrections written back, and the refusal when start is not below end.

#include "tests/ui/WindowSupport.h"

namespace {

// The recorder puts "message: " in front of a plain message box's text, so this constant matches a
// whole entry of Dialogs.Shown.
const QString StartNotBelowEnd =
    QStringLiteral("message: Ошибка! Начальный уровень должен быть меньше конечного.");

struct TLevelCase {
    const char* Start;
    const char* End;
    const char* StartShown; // the fields afterwards
    const char* EndShown;
    // These are the levels after correction: fields "99" and "12" must give the run 11 -> 12.
    int RunStart; // -1: no run, the step-4 message instead
    int RunEnd;
};

void PrintTo(const TLevelCase& Case, std::ostream* Out) {
    *Out << '"' << Case.Start << "\" \"" << Case.End << '"';
}

class TLevelCorrectionTest : public TWindowTest,
                             public ::testing::WithParamInterface<TLevelCase> {};

TEST_P(TLevelCorrectionTest, CorrectsTheFieldsThenRunsOrRefuses) {
    const TLevelCase& Case = GetParam();
    SetFields(Case.Start, Case.End);
    // The reference run below gets the same 99; with another seed the two would draw different
    // attempts and their logs could not be compared.
    DrawSource().DrawSeed = 99;
    Window->CreationStoneButton->click();

    EXPECT_EQ(Window->StartLevelEdit->text(), QString::fromUtf8(Case.StartShown));
    EXPECT_EQ(Window->EndLevelEdit->text(), QString::fromUtf8(Case.EndShown));
    if (Case.RunStart < 0) {
        // The whole list is compared, so a second box would fail too. The empty logs show that no
        // attempt was made.
        EXPECT_EQ(Dialogs.Shown, std::vector<QString>{StartNotBelowEnd});
        EXPECT_EQ(Window->UpperLog->LineCount(), 0);
        EXPECT_EQ(Window->LowerLog->LineCount(), 0);
    } else {
        EXPECT_TRUE(Dialogs.Shown.empty());
        // The reference takes the expected levels rather than the field texts, so a window that
        // corrected the field but ran with the old value would fail here.
        const TReferenceHost Reference =
            ReferenceRun(rmCreationStone, Case.RunStart, Case.RunEnd, 99);
        EXPECT_EQ(LinesOf(*Window->UpperLog), Reference.Upper);
        EXPECT_EQ(LinesOf(*Window->LowerLog), Reference.Lower);
    }
    ExpectIdle();
}

// For "5" and "0" the end is raised to 1, then 5 is found not below 1 and the run is refused, with
// "1" left in the field. A text whose value needs no correction stays as typed: "$A" is not
// rewritten as "10".
INSTANTIATE_TEST_SUITE_P(
    Fields, TLevelCorrectionTest,
    ::testing::Values(
        TLevelCase{"12", "12", "11", "12", 11, 12}, // start corrected before comparing
        TLevelCase{"99", "12", "11", "12", 11, 12}, TLevelCase{"0", "0", "0", "1", 0, 1},
        TLevelCase{"5", "0", "5", "1", -1, -1}, // the correction stays
        TLevelCase{"5", "5", "5", "5", -1, -1}, TLevelCase{"7", "3", "7", "3", -1, -1},
        TLevelCase{"5", "99", "5", "12", 5, 12},
        TLevelCase{"$A", "12", "$A", "12", 10, 12}, // pasted hexadecimal
        TLevelCase{"  +3", "0x7", "  +3", "0x7", 3, 7},
        TLevelCase{"-3", "2", "0", "2", 0, 2})); // pasted minus: corrected to 0

struct TBadFieldCase {
    const char* Start;
    const char* End;
    const char* Shown;
};

void PrintTo(const TBadFieldCase& Case, std::ostream* Out) {
    *Out << '"' << Case.Start << "\" \"" << Case.End << '"';
}

class TLevelConversionTest : public TWindowTest,
                             public ::testing::WithParamInterface<TBadFieldCase> {};

TEST_P(TLevelConversionTest, ShowsTheErrorBoxAndChangesNothing) {
    const TBadFieldCase& Case = GetParam();
    SetFields(Case.Start, Case.End);
    Window->NoStonesButton->click();

    // The rejected text stands between doubled single quotes, so an empty field gives four in a
    // row.
    EXPECT_EQ(Dialogs.Shown, std::vector<QString>{QString::fromUtf8(Case.Shown)});
    EXPECT_EQ(Dialogs.Captions, std::vector<QString>{QString::fromUtf8(AppTitle)});
    // Both fields are converted before either is corrected.
    EXPECT_EQ(Window->StartLevelEdit->text(), QString::fromUtf8(Case.Start));
    EXPECT_EQ(Window->EndLevelEdit->text(), QString::fromUtf8(Case.End));
    EXPECT_EQ(Window->UpperLog->LineCount(), 0);
    EXPECT_EQ(Window->LowerLog->LineCount(), 0);
    ExpectIdle();
}

// In the last row the start 99 would become 11, but "x" fails to convert first, so "99" must still
// stand there. A trailing space is refused here, though the leading spaces of "  +3" are accepted
// above.
INSTANTIATE_TEST_SUITE_P(
    Fields, TLevelConversionTest,
    ::testing::Values(TBadFieldCase{"", "12", "error: '''' is not a valid integer value."},
                      TBadFieldCase{"abc", "12", "error: ''abc'' is not a valid integer value."},
                      TBadFieldCase{"1 ", "12", "error: ''1 '' is not a valid integer value."},
                      TBadFieldCase{"99999999999", "12",
                                    "error: ''99999999999'' is not a valid integer value."},
                      TBadFieldCase{"0", "", "error: '''' is not a valid integer value."},
                      TBadFieldCase{"99", "x", "error: ''x'' is not a valid integer value."}));

} // namespace
