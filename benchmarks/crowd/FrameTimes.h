#pragma once

#include <chrono>
#include <vector>

// The wall time of each timed frame, and the figures the table prints of them.
class FrameTimes {
public:
    template <class Work>
    void Time(Work&& work) {
        const auto start = std::chrono::steady_clock::now();
        work();
        _ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }

    double Median() const { return Quantile(0.5); }
    double P99() const { return Quantile(0.99); }
    double Max() const;
    double First() const { return _ms.empty() ? 0.0 : _ms.front(); }

private:
    double Quantile(double q) const;
    std::vector<double> _ms;
};
