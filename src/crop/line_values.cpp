#include "crop/line_values.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <vector>

#include "scenario/text.hpp"

namespace crop {

using scenario::Entry;

EntryEdit EntryEdit::Number(std::int32_t number) {
    return {false, std::nullopt, scenario::IntegerText(number)};
}

namespace {

// The blanks and TABs that start the line.
std::string_view Indentation(std::string_view line) {
    return line.substr(0, std::min(line.find_first_not_of(" \t"), line.size()));
}

// The entry's segment with the edit's key and value in place of its own; before stands in place
// of the blanks in front of its text.
void AppendEdited(std::string& out, std::string_view line, const Entry& entry,
                  std::string_view before, const EntryEdit& edit) {
    out += before;
    out += edit.key ? std::string_view(*edit.key) : entry.key;
    if (entry.hasEquals) {
        out += '=';
        const std::size_t number = entry.end - scenario::NumberText(entry).size();
        out += line.substr(entry.valueBegin, number - entry.valueBegin);
        out += edit.value ? std::string_view(*edit.value) : line.substr(number, entry.end - number);
    }
    out += line.substr(entry.end, entry.segmentEnd - entry.end);
}

}  // namespace

std::string EditedEntries(std::string_view line, const EntryEditor& edit) {
    std::string out;
    std::vector<std::string_view> removedKeys;
    bool anyEntry = false;
    bool anyText = false;
    for (const Entry& entry : scenario::Entries(line)) {
        const bool keyRemoved = entry.hasEquals && std::find(removedKeys.begin(), removedKeys.end(),
                                                             entry.key) != removedKeys.end();
        const EntryEdit change = keyRemoved ? EntryEdit::Remove() : edit(entry);
        if (change.remove) {
            removedKeys.push_back(entry.key);
            continue;
        }
        // A line whose first entries go keeps its indentation.
        const bool firstKeptAfterRemoved = !anyEntry && entry.segmentBegin > 0;
        if (anyEntry) {
            out += ',';
        }
        anyEntry = true;
        anyText = anyText || !entry.Blank();
        AppendEdited(out, line, entry,
                     firstKeptAfterRemoved
                         ? Indentation(line)
                         : line.substr(entry.segmentBegin, entry.begin - entry.segmentBegin),
                     change);
    }
    return removedKeys.empty() || anyText ? out : std::string();
}

std::string RenumberedEntries(std::string_view line, std::string_view key,
                              const Renumbering& renumber, std::string_view companion) {
    const std::optional<Entry> first = scenario::FindEntry(line, key);
    const bool firstGoes = first && !renumber(scenario::IntegerValue(*first));
    return EditedEntries(line, [&](const Entry& entry) {
        if (!entry.hasEquals) {
            return EntryEdit::Keep();
        }
        if (entry.key == key) {
            const std::int32_t number = scenario::IntegerValue(entry);
            const std::optional<std::int32_t> renumbered = renumber(number);
            if (!renumbered) {
                return EntryEdit::Remove();
            }
            return *renumbered == number ? EntryEdit::Keep() : EntryEdit::Number(*renumbered);
        }
        return firstGoes && !companion.empty() && entry.key == companion ? EntryEdit::Remove()
                                                                         : EntryEdit::Keep();
    });
}

std::optional<std::int32_t> NumberOf(const CurrentLine& line, LineKey key) {
    return line.Contains(key) ? scenario::IntegerEntry(line.Text(), TextOf(key)) : std::nullopt;
}

void TakeNumber(const CurrentLine& line, LineKey key, std::optional<std::int32_t>& target) {
    if (const auto number = NumberOf(line, key)) {
        target = number;
    }
}

void RenumberKey(CurrentLine& line, LineKey key, const Renumbering& renumber,
                 std::string_view companion) {
    if (line.Contains(key)) {
        line.Replace(RenumberedEntries(line.Text(), TextOf(key), renumber, companion));
    }
}

std::optional<Entry> OnlyEntry(std::string_view line, std::string_view key) {
    const scenario::Entries entries(line);
    auto entry = entries.begin();
    if (!entry->hasEquals || entry->key != key) {
        return std::nullopt;
    }
    const Entry found = *entry;
    return ++entry == entries.end() ? std::optional(found) : std::nullopt;
}

std::optional<EntryPair> OnlyPair(std::string_view line, std::string_view first,
                                  std::string_view second) {
    std::optional<Entry> firstEntry;
    std::optional<Entry> secondEntry;
    for (const Entry& entry : scenario::Entries(line)) {
        std::optional<Entry>& slot = entry.key == first ? firstEntry : secondEntry;
        if (!entry.hasEquals || (entry.key != first && entry.key != second) || slot) {
            return std::nullopt;
        }
        slot = entry;
    }
    if (!firstEntry || !secondEntry) {
        return std::nullopt;
    }
    return EntryPair{*firstEntry, *secondEntry};
}

namespace {

// A decimal number of one to nine digits, with or without a minus sign, at the start of text;
// its length is added to length.
std::optional<std::int32_t> ShortDecimal(std::string_view text, std::size_t& length) {
    std::size_t at = !text.empty() && text.front() == '-' ? 1 : 0;
    const std::size_t digitsStart = at;
    std::int32_t value = 0;
    while (at < text.size() && at - digitsStart < 9 && text[at] >= '0' && text[at] <= '9') {
        value = value * 10 + (text[at] - '0');
        ++at;
    }
    if (at == digitsStart) {
        return std::nullopt;
    }
    length += at;
    return digitsStart == 1 ? -value : value;
}

}  // namespace

std::optional<std::pair<std::int32_t, std::int32_t>> WrittenPair(std::string_view line,
                                                                 std::string_view xForm,
                                                                 std::string_view yForm) {
    if (!line.starts_with(xForm)) {
        return std::nullopt;
    }
    std::size_t at = xForm.size();
    const auto x = ShortDecimal(line.substr(at), at);
    if (!x || !line.substr(at).starts_with(yForm)) {
        return std::nullopt;
    }
    at += yForm.size();
    const auto y = ShortDecimal(line.substr(at), at);
    if (!y || at != line.size()) {
        return std::nullopt;
    }
    return std::pair{*x, *y};
}

std::string PairLine(std::string_view xForm, std::int32_t x, std::string_view yForm,
                     std::int32_t y) {
    // Eleven bytes hold any 32-bit number in decimal.
    std::array<char, 11> digits{};
    std::string line(xForm);
    line.append(digits.data(), std::to_chars(digits.begin(), digits.end(), x).ptr);
    line += yForm;
    line.append(digits.data(), std::to_chars(digits.begin(), digits.end(), y).ptr);
    return line;
}

}  // namespace crop
