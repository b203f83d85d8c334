#pragma once

#include "rules/RefineRules.h"

#include <cstdint>
#include <optional>
#include <vector>

// One run of the session that got to its end level.
struct TRunRecord {
    TRefineMode Mode = rmNoStones;
    int StartLevel = 0;
    int EndLevel = 1;
    std::int64_t Attempts = 0;
    bool operator==(const TRunRecord&) const = default;
};

// The runs of this session, in memory only, for setting them against the
// exact odds. A run counts once its climb has reached the end level: a
// cancelled one stopped short and says nothing about what the climb costs,
// while one whose price field held no number still made every attempt and
// only lacks its summary.
class TRunHistory {
public:
    void Add(const TRunRecord& Run) { Runs.push_back(Run); }
    // The mode of the last run started, whether or not it got to its end.
    void NoteStarted(TRefineMode Mode) { LastStarted = Mode; }

    std::optional<TRefineMode> LastMode() const { return LastStarted; }
    std::size_t Size() const { return Runs.size(); }

    // The runs of Mode from Start to End, the newest first.
    std::vector<TRunRecord> Matching(TRefineMode Mode, int StartLevel, int EndLevel) const {
        std::vector<TRunRecord> Found;
        for (auto Run = Runs.rbegin(); Run != Runs.rend(); ++Run)
            if (Run->Mode == Mode && Run->StartLevel == StartLevel && Run->EndLevel == EndLevel)
                Found.push_back(*Run);
        return Found;
    }

private:
    std::vector<TRunRecord> Runs;
    std::optional<TRefineMode> LastStarted;
};
