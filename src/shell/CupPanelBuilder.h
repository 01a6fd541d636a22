#pragma once
// The cup button of the start screen's top bar and the panel it opens.
class Object;
class StartScreenElements;

class CupPanelBuilder {
public:
    static void Build(StartScreenElements& ui, Object& root);
};
