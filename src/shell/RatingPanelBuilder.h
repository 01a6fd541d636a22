#pragma once
// Builds the start screen's rating panel ("RateGame" with "PanelRating" and "PanelFeedback") over
// everything else on the canvas, and the component that counts launches.
class Object;
class StartScreenElements;

class RatingPanelBuilder {
public:
    static void Build(StartScreenElements& ui, Object& root);
};
