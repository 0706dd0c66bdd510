/*
 * Judges a crop from the scenario text before and after it, without running the crop itself. Both
 * texts are split into lines and fed in file order to small state machines, which follow the open
 * block through game_reader::Blocks and gather their result as they go. One of them collects the
 * lines that a crop must not touch, and the text after is then searched for these in order. The
 * other collects plots and signs as the counts in the map header limit them; the reading before is
 * cut and moved by the CutBox and compared with the reading after. Where a number or the structure
 * is unclear, the code gives up judging instead of reporting a difference.
 */
#include "crop_oracle.hpp"

#include <algorithm>
#include <charconv>

#include "game_reader.hpp"

namespace fuzz {

namespace {

using game_reader::Block;
using game_reader::Entry;

// An LF at the very end adds no empty last line, but an empty line between two LFs is kept:
// "a\r\n\nb" gives "a", "" and "b". Both texts pass through here, so a change of line ends alone
// is no difference.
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

// At most nine characters, so the value lies between -99999999 and 999999999 and still fits the
// 32-bit player number it is cast to later. The whole text must be used up: "0 z" and " 1" give
// nothing, "-1" gives -1.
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

// Whether the summary reads a map size from the line: its text less blanks and TABs holds one.
bool StatesSize(std::string_view line) {
    // The blanks go first because the key may be written with them: "\tgrid width=2" becomes
    // "gridwidth=2" and is found.
    std::string normalised;
    std::copy_if(line.begin(), line.end(), std::back_inserter(normalised),
                 [](char c) { return c != ' ' && c != '\t'; });
    return normalised.find("gridwidth=") != std::string::npos ||
           normalised.find("gridheight=") != std::string::npos;
}

// Whether a line is one that a crop never changes where it stands, reading read.
bool StaysWhereItStands(Block block, const std::optional<game_reader::Read>& read,
                        const std::vector<Entry>& entries) {
    // The block is the one open before the line. read holds the key taken from the line, so a
    // second key beside it does not count: in the map header "climate=C, num signs written=1"
    // stays, while "num signs written=1" alone does not.
    switch (block) {
        case Block::None:
        case Block::Game:
            return true;
        case Block::Map:
            return !read || (read->key != "wrap X" && read->key != "num plots written" &&
                             read->key != "num signs written");
        case Block::Plot:
            // A line holding no key of the plot has its culture kept in step with the players.
            return read ? read->key != "x" && read->key != "TeamReveal"
                        : std::none_of(entries.begin(), entries.end(), [](const Entry& entry) {
                              return entry.hasEquals && game_reader::CulturePlayer(entry.key);
                          });
        // Lines in the remaining blocks, such as signs, are not counted, since a crop may drop or
        // rewrite what they hold.
        default:
            return false;
    }
}

// A plot block as far as it is plain: opened outside every other block, its coordinates those
// that the game reads, where they are small decimal numbers.
class PlotCandidate {
  public:
    void TakeCoordinates(const game_reader::Read& read) {
        const auto x = SmallInteger(read.entry->value);
        const auto y = SmallInteger(read.other->value);
        // Once a pair is not plain the block stays out, even if a later pair is. Among plain pairs
        // the last one decides the place.
        plain_ = plain_ && x && y;
        x_ = x;
        y_ = y;
    }
    void Keep(std::string line) { lines_.push_back(std::move(line)); }
    // The lines of the block where it is plain and the crop keeps it.
    std::vector<std::string> Close(const CutBox& cut) {
        // plain_ is tested first because it guarantees that y_ has a value whenever x_ has one. A
        // plain block without coordinates counts as kept, as there is no place at which it could
        // be cut.
        const bool kept = plain_ && (!x_ || cut.KeepsPlot(*x_, *y_));
        return kept ? std::move(lines_) : std::vector<std::string>();
    }

  private:
    bool plain_ = true;
    std::optional<std::int64_t> x_;
    std::optional<std::int64_t> y_;
    std::vector<std::string> lines_;
};

// Gathers the lines that must stay. Lines outside plots are added at once; those of a plot wait in
// plot_ until its end marker, because the coordinates that decide on them may come after them. A
// plot that is never closed therefore adds nothing.
class MustStayCollector {
  public:
    explicit MustStayCollector(const CutBox& cut) : cut_(cut) {}

    // Returns false once the structure is too unclear to judge the lines that follow: a marker
    // beside other entries.
    bool Take(const std::string& line) {
        const std::vector<Entry> entries = game_reader::EntriesOf(line);
        // Asked before blocks_ takes the line, since a marker changes the open block and
        // TakeMarker needs to know where the marker stood.
        const Block before = blocks_.Current();
        if (const auto marker = blocks_.Take(entries)) {
            return TakeMarker(*marker, before, entries);
        }
        const auto read = game_reader::ReadIn(before, entries);
        // A plot opened inside another block has no candidate, so its lines are passed over
        // without ending the collection.
        if (before == Block::Plot && !plot_) {
            return true;
        }
        if (before == Block::Plot && read && read->key == "x") {
            plot_->TakeCoordinates(*read);
        }
        // The coordinates line itself is turned away here too, as its key "x" changes with the
        // crop.
        if (line.empty() || StatesSize(line) || !StaysWhereItStands(before, read, entries)) {
            return true;
        }
        if (before == Block::Plot) {
            plot_->Keep(line);
        } else {
            mustStay_.push_back(line);
        }
        return true;
    }

    std::vector<std::string> Result() { return std::move(mustStay_); }

  private:
    bool TakeMarker(const game_reader::Marker& marker, Block before,
                    const std::vector<Entry>& entries) {
        const auto notBlank = [](const Entry& entry) { return !entry.text.empty(); };
        // Blank entries do not matter, but a line such as "EndTeam, BeginTeam" holds two others,
        // and which block is open after it is unclear.
        if (std::count_if(entries.begin(), entries.end(), notBlank) != 1) {
            return false;
        }
        // The begin marker replaces whatever candidate there was, so a plot begun inside another
        // plot makes the outer one uncounted as well.
        if (marker.block == Block::Plot && marker.begins) {
            plot_ = before == Block::None ? std::optional<PlotCandidate>(PlotCandidate())
                                          : std::nullopt;
        } else if (marker.block == Block::Plot && plot_) {
            for (std::string& kept : plot_->Close(cut_)) {
                mustStay_.push_back(std::move(kept));
            }
            plot_.reset();
        }
        return true;
    }

    // Held by reference: the CutBox must outlive the collector.
    const CutBox& cut_;
    game_reader::Blocks blocks_;
    std::optional<PlotCandidate> plot_;
    std::vector<std::string> mustStay_;
};

// ---- What the game reads of the plot and sign blocks.

struct PlotRead {
    std::optional<std::int64_t> x;
    std::optional<std::int64_t> y;
    bool operator==(const PlotRead&) const = default;
};

// A coordinate stays empty and the player stays -1 where the block has no line for them.
struct SignRead {
    std::optional<std::int64_t> x;
    std::optional<std::int64_t> y;
    std::int64_t player = -1;
    std::string caption;
    bool operator==(const SignRead&) const = default;
};

struct MapRead {
    std::vector<PlotRead> plots;
    std::vector<SignRead> signs;
    // Fewer plot blocks follow the header than its count says: the game does not load the file.
    bool tooFewPlots = false;
};

// The plot blocks after the map header, as many as its plot count says, then the signs after the
// last of them, as many as its sign count says; nothing where a number is not plain.
class MapReader {
  public:
    // Returns false at a number that is not plain, which makes ReadMap give up on the whole text.
    // Lines with no key that the game reads are passed over.
    bool Take(const std::string& line) {
        const std::vector<Entry> entries = game_reader::EntriesOf(line);
        const Block before = blocks_.Current();
        if (const auto marker = blocks_.Take(entries)) {
            TakeMarker(*marker, before);
            return true;
        }
        const auto read = game_reader::ReadIn(before, entries);
        if (!read) {
            return true;
        }
        const auto number = [](const Entry* entry) {
            return entry ? SmallInteger(entry->value) : std::nullopt;
        };
        if (before == Block::Map && read->key == "num plots written") {
            plots_ = number(read->entry);
            return plots_.has_value();
        }
        if (before == Block::Map && read->key == "num signs written") {
            signs_ = number(read->entry);
            return signs_.has_value();
        }
        // Without plot_ the block is not one being read, for example because it stands before the
        // end of the map header, and its coordinates are ignored, plain or not.
        if (before == Block::Plot && read->key == "x" && plot_) {
            plot_->x = number(read->entry);
            plot_->y = number(read->other);
            return plot_->x && plot_->y;
        }
        if (before == Block::Sign && sign_) {
            return TakeSignLine(*read, number(read->entry));
        }
        return true;
    }

    std::optional<MapRead> Result() {
        // Both counts must have been read, or there is no telling which blocks the game takes.
        if (!plots_ || !signs_) {
            return std::nullopt;
        }
        // Blocks beyond the count do not matter here: a count of 3 with two closed blocks is too
        // few, a count of 1 with two is not.
        read_.tooFewPlots = *plots_ > plotsAfterHeader_;
        return read_;
    }

  private:
    // Called after blocks_ has taken the marker: before is the block that was open until then,
    // while blocks_.Current() is the one open now. An end marker counts where its own block was
    // open.
    void TakeMarker(const game_reader::Marker& marker, Block before) {
        if (marker.block == Block::Map && !marker.begins && before == Block::Map) {
            headerRead_ = true;
        }
        if (marker.block == Block::Plot && headerRead_ && plots_) {
            if (marker.begins && blocks_.Current() == Block::Plot) {
                plot_ = PlotRead{};
            } else if (!marker.begins && before == Block::Plot && plot_) {
                // The counter goes on past the count while the list does not: with a count of 2
                // and three blocks, blocks 0 and 1 are stored and the counter ends at 3.
                if (plotsAfterHeader_++ < *plots_) {
                    read_.plots.push_back(*plot_);
                }
                plot_.reset();
            }
        }
        // Signs are taken once as many plots have closed as the count says; a sign that begins
        // earlier is ignored. It is tested with >= because further plot blocks keep raising the
        // counter.
        const bool signsRead = headerRead_ && plots_ && signs_ && plotsAfterHeader_ >= *plots_;
        if (marker.block == Block::Sign && signsRead) {
            if (marker.begins && blocks_.Current() == Block::Sign) {
                sign_ = SignRead{};
            } else if (!marker.begins && before == Block::Sign && sign_) {
                if (signsAfterPlots_++ < *signs_) {
                    read_.signs.push_back(*sign_);
                }
                sign_.reset();
            }
        }
    }

    bool TakeSignLine(const game_reader::Read& read, std::optional<std::int64_t> number) {
        // The caption comes before the test of the number, since it is free text and need not be
        // one.
        if (read.key == "caption") {
            sign_->caption = read.entry->value;
            return true;
        }
        if (!number) {
            return false;
        }
        if (read.key == "plotX") {
            sign_->x = number;
        } else if (read.key == "plotY") {
            sign_->y = number;
        } else {
            // Any other key read in a sign block is taken as its player. A repeated key overwrites
            // the earlier value.
            sign_->player = *number;
        }
        return true;
    }

    game_reader::Blocks blocks_;
    bool headerRead_ = false;
    std::optional<std::int64_t> plots_;
    std::optional<std::int64_t> signs_;
    std::int64_t plotsAfterHeader_ = 0;
    std::int64_t signsAfterPlots_ = 0;
    std::optional<PlotRead> plot_;
    std::optional<SignRead> sign_;
    MapRead read_;
};

std::optional<MapRead> ReadMap(std::string_view text) {
    MapReader reader;
    for (const std::string& line : SplitLines(text)) {
        if (!reader.Take(line)) {
            return std::nullopt;
        }
    }
    return reader.Result();
}

// A missing coordinate passes, so a block without a place does not stop the comparison.
bool OnMap(std::optional<std::int64_t> x, std::optional<std::int64_t> y, scenario::MapSize size) {
    return (!x || (*x >= 0 && *x < size.GridWidth)) && (!y || (*y >= 0 && *y < size.GridHeight));
}

// A missing coordinate is never cut. With one column cut at the left of a map 2 wide, x=0 is cut
// (0 < 1) and x=1 is kept (1 < 2 - 0).
bool Cuts(const CutBox& cut, std::optional<std::int64_t> x, std::optional<std::int64_t> y) {
    return (x && (*x < cut.left || *x >= cut.size.GridWidth - cut.right)) ||
           (y && (*y < cut.bottom || *y >= cut.size.GridHeight - cut.top));
}

std::optional<std::int64_t> Moved(std::optional<std::int64_t> value, std::int64_t by) {
    return value ? std::optional(*value - by) : std::nullopt;
}

std::string PlaceText(std::optional<std::int64_t> x, std::optional<std::int64_t> y) {
    const auto text = [](std::optional<std::int64_t> value) {
        return value ? std::to_string(*value) : std::string("?");
    };
    return text(x) + "," + text(y);
}

// The first place where the items read after differ from those expected, if any.
template <class Item, class ToText>
std::optional<std::string> FirstDifference(const std::string& what,
                                           const std::vector<Item>& expected,
                                           const std::vector<Item>& after, ToText toText) {
    // Runs to the end of the longer list, so an item lost or added at the end is a difference too:
    // with one expected and two read, item 1 is reported as "not nothing".
    for (std::size_t i = 0; i < std::max(expected.size(), after.size()); ++i) {
        if (i >= expected.size() || i >= after.size() || !(expected[i] == after[i])) {
            return "the game reads " + what + " " + std::to_string(i) + " as " +
                   (i < after.size() ? toText(after[i]) : "nothing") + ", not " +
                   (i < expected.size() ? toText(expected[i]) : "nothing");
        }
    }
    return std::nullopt;
}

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

// Takes both edges off each axis: a 3 x 3 map cut by one tile at every edge becomes 1 x 1.
scenario::MapSize CutBox::SizeAfter() const {
    scenario::MapSize after = size;
    after.GridWidth = static_cast<std::int32_t>(size.GridWidth - left - right);
    after.GridHeight = static_cast<std::int32_t>(size.GridHeight - bottom - top);
    return after;
}

// The tests against 0 matter where left or bottom is negative, which would otherwise let in a
// place off the map. On a map 2 wide, x=5 fails against the right edge even when nothing is cut
// there.
bool CutBox::KeepsPlot(std::int64_t x, std::int64_t y) const {
    return x >= left && x < std::int64_t{size.GridWidth} - right && y >= bottom &&
           y < std::int64_t{size.GridHeight} - top && x >= 0 && y >= 0;
}

std::vector<std::string> LinesThatMustStay(std::string_view before, const CutBox& cut) {
    MustStayCollector collector(cut);
    for (const std::string& line : SplitLines(before)) {
        if (!collector.Take(line)) {
            // Leaves the loop but keeps what was collected, as the lines before the unclear marker
            // were still judged by a clear structure.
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
        // Takes the earliest match, which leaves the most text for the lines still to come, so a
        // line is reported only if no match in order exists. Other lines in between are allowed.
        next = std::find(next, written.end(), line);
        if (next == written.end()) {
            return line;
        }
        // Steps past the match so that equal lines need a copy each: "a", "b", "b" against "b",
        // "a", "b" finds "a" and one "b", then reports the second "b".
        ++next;
    }
    return std::nullopt;
}

std::optional<std::string> FirstReadingFault(std::string_view before, std::string_view after,
                                             const CutBox& cut,
                                             const std::set<std::int32_t>& dropped) {
    const std::optional<MapRead> was = ReadMap(before);
    const std::optional<MapRead> is = ReadMap(after);
    // No value here means not judged, which the caller cannot tell from no difference. If the text
    // before already has too few plots, the game would not load it and there is no reading to
    // keep.
    if (!was || !is || was->tooFewPlots) {
        return std::nullopt;
    }
    if (is->tooFewPlots) {
        return "fewer plot blocks than the plot count";
    }
    MapRead expected;
    for (const PlotRead& plot : was->plots) {
        if (!OnMap(plot.x, plot.y, cut.size)) {
            return std::nullopt;
        }
        if (!Cuts(cut, plot.x, plot.y)) {
            // Cuts at the left and bottom move the origin, so those counts are subtracted; cuts at
            // the right and top move nothing. With one column cut at the left, x=1 becomes 0.
            expected.plots.push_back({Moved(plot.x, cut.left), Moved(plot.y, cut.bottom)});
        }
    }
    for (const SignRead& sign : was->signs) {
        if (!OnMap(sign.x, sign.y, cut.size)) {
            return std::nullopt;
        }
        // The dropped numbers are matched against the players in the text before the crop, before
        // any renumbering.
        if (!Cuts(cut, sign.x, sign.y) &&
            !dropped.contains(static_cast<std::int32_t>(sign.player))) {
            expected.signs.push_back(
                {Moved(sign.x, cut.left), Moved(sign.y, cut.bottom), sign.player, sign.caption});
        }
    }
    // Plots are compared first, so a difference in them hides any in the signs.
    if (auto fault =
            FirstDifference("plot block", expected.plots, is->plots,
                            [](const PlotRead& plot) { return PlaceText(plot.x, plot.y); })) {
        return fault;
    }
    // Sign players are compared by the place of their owners' blocks, which a crop renumbers:
    // only the places and captions are compared.
    std::vector<SignRead> expectedSigns = expected.signs;
    std::vector<SignRead> signs = is->signs;
    for (auto* list : {&expectedSigns, &signs}) {
        for (SignRead& sign : *list) {
            sign.player = 0;
        }
    }
    return FirstDifference("sign", expectedSigns, signs, [](const SignRead& sign) {
        return PlaceText(sign.x, sign.y) + " '" + sign.caption + "'";
    });
}

}  // namespace fuzz
