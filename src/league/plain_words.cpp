#include "league/plain_words.h"

#include <algorithm>

namespace tolvane {

std::string countOf(long long count, std::string_view one, std::string_view many)
{
    std::string text = std::to_string(count);
    text += ' ';
    text.append(count == 1 ? one : many);
    return text;
}

std::vector<std::string> wrapWords(std::string_view text, std::size_t width)
{
    std::vector<std::string> lines;
    std::string line;
    width = width == 0 ? 1 : width;
    std::size_t at = 0;
    while (at < text.size()) {
        if (text[at] == ' ') {
            ++at;
            continue;
        }
        std::size_t end = text.find(' ', at);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view word = text.substr(at, end - at);
        at = end;
        while (!word.empty()) {
            const std::size_t room =
                line.empty() ? width : width - std::min(width, line.size() + 1);
            if (word.size() <= room) {
                if (!line.empty())
                    line += ' ';
                line.append(word);
                word = {};
            } else if (line.empty()) {
                lines.emplace_back(word.substr(0, width));
                word.remove_prefix(width);
            } else {
                lines.push_back(std::move(line));
                line.clear();
            }
        }
    }
    if (!line.empty() || lines.empty())
        lines.push_back(line);
    return lines;
}

} // namespace tolvane
