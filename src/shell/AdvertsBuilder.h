#pragma once
// Builds the persistent "Adverts" canvas, drawn over every scene: the house advert service with its
// banner and interstitial, the banner and interstitial components, and the consent panel. Built
// with the first start screen of a run; later start screens find the instance and add nothing.
class Scene;

class AdvertsBuilder {
public:
    static void Build(Scene& scene);
};
