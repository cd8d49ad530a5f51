#pragma once
// The result page of the game scene, built hidden into the scene's canvas:
// the level builder hands it to the dashboard as its resultPage, and the
// level flow shows it at the end of a play.

namespace td {

class GameObject;
class Result;
class Scene;

Result& AddResultPage(Scene& scene, GameObject& canvas);

}  // namespace td
