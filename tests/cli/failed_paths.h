// The paths of the rows that went wrong, as a run tells them on stderr and
// as --check prints them, so that the two can be compared as sets.
#pragma once

#include <set>
#include <string>

namespace vexal_cli_test {

// The paths the run said it could not rename, or whose new name it could
// not make.
inline std::set<std::string> FailedPaths(const std::string& err) {
    std::set<std::string> paths;
    for (const std::string marker :
         {"vexal-cli: cannot rename '", "vexal-cli: cannot make the new name of '"}) {
        for (std::size_t at = err.find(marker); at != std::string::npos;
             at = err.find(marker, at + 1)) {
            const std::size_t start = at + marker.size();
            paths.insert(err.substr(start, err.find('\'', start) - start));
        }
    }
    return paths;
}

// The first field of each row of --check.
inline std::set<std::string> CheckedPaths(const std::string& out) {
    std::set<std::string> paths;
    for (std::size_t at = 0; at < out.size();) {
        const std::size_t end = out.find('\n', at);
        paths.insert(out.substr(at, out.find('\t', at) - at));
        at = end + 1;
    }
    return paths;
}

}  // namespace vexal_cli_test
