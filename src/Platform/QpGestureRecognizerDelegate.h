#pragma once

class QpScreenEdgePanGestureRecognizer;

// Asked by a gesture recognizer before its gesture begins.
class QpGestureRecognizerDelegate {
public:
    virtual ~QpGestureRecognizerDelegate() = default;
    // false keeps the gesture from beginning. A delegate with a back rule of its own runs it here
    // and answers false, so that only its rule acts.
    virtual bool gestureRecognizerShouldBegin(QpScreenEdgePanGestureRecognizer* recognizer) { return true; }
};
