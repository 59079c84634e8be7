#pragma once
// Helpers of the graph tests: the strokes of a recorded log in a short form,
// "L x1,y1,x2,y2" for a line and "O x,y,w,h" for an oval outline, and the
// drawing state the log leaves.
#include "platform/RecordingGraphics.h"

#include <string>
#include <vector>

namespace graphtest {

inline std::vector<std::string> Strokes(const RecordingGraphics& g)
{
    std::vector<std::string> out;
    for (const std::string& l : g.log) {
        if (l.rfind("DrawLine ", 0) == 0)
            out.push_back("L " + l.substr(9));
        else if (l.rfind("DrawOval ", 0) == 0)
            out.push_back("O " + l.substr(9));
    }
    return out;
}

// The log lines that start with prefix.
inline std::vector<std::string> Lines(const RecordingGraphics& g, const std::string& prefix)
{
    std::vector<std::string> out;
    for (const std::string& l : g.log)
        if (l.rfind(prefix, 0) == 0)
            out.push_back(l);
    return out;
}

// Colour and pen set when the first stroke of the log is drawn.
struct State {
    std::string color = "none";
    Int32 penW = 1, penH = 1;
};

inline State StateAtFirstStroke(const RecordingGraphics& g)
{
    State s;
    for (const std::string& l : g.log) {
        if (l.rfind("ForeColor ", 0) == 0)
            s.color = l.substr(10);
        else if (l.rfind("PenWidth ", 0) == 0)
            s.penW = std::stoi(l.substr(9));
        else if (l.rfind("PenHeight ", 0) == 0)
            s.penH = std::stoi(l.substr(10));
        else if (l.rfind("Draw", 0) == 0 || l.rfind("Fill", 0) == 0)
            break;
    }
    return s;
}

} // namespace graphtest
