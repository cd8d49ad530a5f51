#pragma once
// The audio managers of the menu and the game scene, each with its numbered
// tracks and effects:
//
// | Scene | Music                                          | Effects                         |
// |-------|------------------------------------------------|---------------------------------|
// | menu  | 0 intro (fades in), 1 menu theme               | 0 button tap, 1 purchase, 2 play |
// | game  | 0 driving loop, 1 none, 2 finish sting, 3 result | 0 star, 1 flag                 |
//
// Each track or effect is a child object of the manager with one source.

namespace td {

class AudioManager;
class Scene;

AudioManager& BuildMenuAudio(Scene& scene);
AudioManager& BuildGameAudio(Scene& scene);

}  // namespace td
