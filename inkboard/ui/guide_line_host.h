#pragma once
// What the margin ruler asks of the view it measures while a marker is dragged.
class CGuideLineHost {
public:
    virtual ~CGuideLineHost() = default;
    // A vertical line at x of the view, where the marker would land.
    virtual void ShowGuideLine(int x) = 0;
    virtual void HideGuideLine() = 0;
    // The caret rests while the marker moves.
    virtual void StopBlinkTimer() = 0;
    virtual void StartBlinkTimer() = 0;
};
