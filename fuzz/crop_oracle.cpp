#include "crop_oracle.hpp"

#include <algorithm>
#include <array>
#include <charconv>

namespace fuzz {

namespace {

// The kinds of block that a crop collects, drops or rewrites as a whole.
enum class Block { Team, Player, Plot, Unit, City, Sign };
constexpr std::array<std::string_view, 6> kBlockNames{"Team", "Player", "Plot",
                                                      "Unit", "City",   "Sign"};

struct Marker {
    Block block;
    bool begins;
};

// Texts of lines that a crop may rewrite, remove or read: the map block's begin marker, every key
// that a crop tests, the summary's keys, and their stems where a key takes a number inside it.
constexpr std::array<std::string_view, 46> kRecognisedTexts{"BeginMap",
                                                            "Begin",
                                                            "End",
                                                            "Victory=",
                                                            "Era=",
                                                            "Speed=",
                                                            "Calendar=",
                                                            "GameTurn=",
                                                            "MaxTurns=",
                                                            "MaxCityElimination=",
                                                            "NumAdvancedStartPoints=",
                                                            "TargetScore=",
                                                            "StartYear=",
                                                            "ModPath=",
                                                            "grid",
                                                            "Description=",
                                                            "Option=",
                                                            "TeamID=",
                                                            "x=",
                                                            ",y=",
                                                            "X=",
                                                            "Y=",
                                                            "UnitType=",
                                                            "UnitOwner=",
                                                            "TeamReveal=",
                                                            "Team=",
                                                            "StartingX",
                                                            "StartingY",
                                                            "ContactWithTeam",
                                                            "num plots written",
                                                            "num signs written",
                                                            "wrap",
                                                            "CityOwner",
                                                            "Culture",
                                                            "sign",
                                                            "Sign",
                                                            "playerType",
                                                            "caption",
                                                            "AtWar",
                                                            "PermanentWarPeace",
                                                            "OpenBordersWithTeam",
                                                            "DefensivePactWithTeam",
                                                            "VassalOfTeam",
                                                            "EspionageTeam",
                                                            "AttitudePlayer",
                                                            "Player"};

std::string WithoutBlanksAndTabs(std::string_view text) {
    std::string result;
    std::copy_if(text.begin(), text.end(), std::back_inserter(result),
                 [](char c) { return c != ' ' && c != '\t'; });
    return result;
}

bool Contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

bool IsRecognised(std::string_view line) {
    const std::string normalised = WithoutBlanksAndTabs(line);
    return std::any_of(kRecognisedTexts.begin(), kRecognisedTexts.end(), [&](std::string_view key) {
        return Contains(line, key) || Contains(normalised, WithoutBlanksAndTabs(key));
    });
}

std::vector<Marker> MarkersIn(std::string_view line) {
    std::vector<Marker> markers;
    for (std::size_t i = 0; i < kBlockNames.size(); ++i) {
        const std::string name(kBlockNames[i]);
        if (Contains(line, "Begin" + name)) {
            markers.push_back({static_cast<Block>(i), true});
        }
        if (Contains(line, "End" + name)) {
            markers.push_back({static_cast<Block>(i), false});
        }
    }
    return markers;
}

std::vector<std::string> SplitLines(std::string_view text) {
    std::vector<std::string> lines;
    while (!text.empty()) {
        const std::size_t lf = text.find('\n');
        const std::string_view line = text.substr(0, lf);
        std::string withoutCr;
        std::copy_if(line.begin(), line.end(), std::back_inserter(withoutCr),
                     [](char c) { return c != '\r'; });
        lines.push_back(std::move(withoutCr));
        text = lf == std::string_view::npos ? std::string_view() : text.substr(lf + 1);
    }
    return lines;
}

std::optional<std::int64_t> SmallInteger(std::string_view text) {
    std::int64_t value = 0;
    if (text.empty() || text.size() > 9 || text.front() == '+') {
        return std::nullopt;
    }
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

// A plot block as far as it is plain: opened by a line holding nothing but its marker while no
// other block was open, with one coordinate line of the form x=X,y=Y.
class PlotCandidate {
  public:
    void Open() { *this = PlotCandidate(); }
    bool IsOpen() const { return open_; }
    // Every line of the plot, markers of units and cities included, passes through here;
    // atPlotLevel tells whether the line stands outside the plot's units and cities.
    void SeeLine(std::string_view line, bool atPlotLevel) {
        const std::string normalised = WithoutBlanksAndTabs(line);
        if (!Contains(normalised, "x=") && !Contains(normalised, ",y=") &&
            !normalised.starts_with("y=")) {
            return;
        }
        if (x_ || !atPlotLevel || !normalised.starts_with("x=")) {
            plain_ = false;
            return;
        }
        const std::size_t comma = normalised.find(",y=");
        if (comma == std::string::npos) {
            plain_ = false;
            return;
        }
        x_ = SmallInteger(std::string_view(normalised).substr(2, comma - 2));
        y_ = SmallInteger(std::string_view(normalised).substr(comma + 3));
        plain_ = plain_ && x_ && y_;
    }
    void MakeUnclear() { plain_ = false; }
    void Keep(std::string line) { lines_.push_back(std::move(line)); }
    // Closes the block; returns its kept lines where the block is plain and inside the kept box.
    std::vector<std::string> Close(const CutBox& cut) {
        const bool kept = open_ && plain_ && x_ && y_ && cut.KeepsPlot(*x_, *y_);
        open_ = false;
        return kept ? std::move(lines_) : std::vector<std::string>();
    }
    void Abandon() { open_ = false; }

  private:
    bool open_ = true;
    bool plain_ = true;
    std::optional<std::int64_t> x_;
    std::optional<std::int64_t> y_;
    std::vector<std::string> lines_;
};

class MustStayCollector {
  public:
    explicit MustStayCollector(const CutBox& cut) : cut_(cut) { plot_.Abandon(); }

    // Returns false once the structure is too unclear to judge the lines that follow.
    bool Take(const std::string& line) {
        const std::vector<Marker> markers = MarkersIn(line);
        if (markers.size() > 1) {
            return false;
        }
        if (plot_.IsOpen()) {
            plot_.SeeLine(line, OnlyPlotOpen());
        }
        if (markers.size() == 1) {
            TakeMarker(markers.front(), line);
        } else if (!line.empty() && !IsRecognised(line)) {
            TakeUnrecognised(line);
        }
        return true;
    }

    std::vector<std::string> Result() { return std::move(mustStay_); }

  private:
    bool& IsOpen(Block block) { return open_[static_cast<std::size_t>(block)]; }
    bool NothingOpen() const {
        return std::none_of(open_.begin(), open_.end(), [](bool open) { return open; });
    }
    bool OnlyPlotOpen() {
        return std::count(open_.begin(), open_.end(), true) == 1 && IsOpen(Block::Plot);
    }

    void TakeMarker(Marker marker, const std::string& line) {
        if (marker.block == Block::Plot && marker.begins) {
            if (NothingOpen() && WithoutBlanksAndTabs(line) == "BeginPlot") {
                plot_.Open();
            } else {
                plot_.Abandon();
            }
        } else if (marker.block == Block::Plot && IsOpen(Block::Plot)) {
            for (std::string& kept : plot_.Close(cut_)) {
                mustStay_.push_back(std::move(kept));
            }
        } else if (marker.block != Block::Unit && marker.block != Block::City) {
            plot_.MakeUnclear();
        }
        IsOpen(marker.block) = marker.begins;
    }

    void TakeUnrecognised(const std::string& line) {
        if (NothingOpen()) {
            mustStay_.push_back(line);
        } else if (plot_.IsOpen() && OnlyPlotOpen()) {
            plot_.Keep(line);
        }
    }

    const CutBox& cut_;
    std::array<bool, kBlockNames.size()> open_{};
    PlotCandidate plot_;
    std::vector<std::string> mustStay_;
};

}  // namespace

CutBox CutBox::OneEdge(crop::CropEdge edge, std::int64_t tiles, scenario::MapSize size) {
    CutBox cut;
    cut.size = size;
    switch (edge) {
        case crop::CropEdge::Bottom:
            cut.bottom = tiles;
            break;
        case crop::CropEdge::Top:
            cut.top = tiles;
            break;
        case crop::CropEdge::Left:
            cut.left = tiles;
            break;
        case crop::CropEdge::Right:
            cut.right = tiles;
            break;
    }
    return cut;
}

scenario::MapSize CutBox::SizeAfter() const {
    scenario::MapSize after = size;
    after.GridWidth = static_cast<std::int32_t>(size.GridWidth - left - right);
    after.GridHeight = static_cast<std::int32_t>(size.GridHeight - bottom - top);
    return after;
}

bool CutBox::KeepsPlot(std::int64_t x, std::int64_t y) const {
    return x >= left && x < std::int64_t{size.GridWidth} - right && y >= bottom &&
           y < std::int64_t{size.GridHeight} - top && x >= 0 && y >= 0;
}

std::vector<std::string> LinesThatMustStay(std::string_view before, const CutBox& cut) {
    MustStayCollector collector(cut);
    for (const std::string& line : SplitLines(before)) {
        if (!collector.Take(line)) {
            break;
        }
    }
    return collector.Result();
}

std::optional<std::string> FirstMissingLine(const std::vector<std::string>& mustStay,
                                            std::string_view after) {
    const std::vector<std::string> written = SplitLines(after);
    auto next = written.begin();
    for (const std::string& line : mustStay) {
        next = std::find(next, written.end(), line);
        if (next == written.end()) {
            return line;
        }
        ++next;
    }
    return std::nullopt;
}

}  // namespace fuzz
