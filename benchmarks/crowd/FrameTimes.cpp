/*
 * Picks the largest and the ranked frame times out of the recorded milliseconds, giving zero when
 * there are none.
 */
#include "FrameTimes.h"

#include <algorithm>
#include <cmath>

double FrameTimes::Max() const { return _ms.empty() ? 0.0 : *std::max_element(_ms.begin(), _ms.end()); }

double FrameTimes::Quantile(double q) const {
    if (_ms.empty()) {
        return 0.0;
    }
    // Sorts a copy, since First relies on the recording order.
    std::vector<double> sorted = _ms;
    std::sort(sorted.begin(), sorted.end());
    const auto index = static_cast<std::size_t>(std::lround(q * static_cast<double>(sorted.size() - 1)));
    return sorted[index];
}
