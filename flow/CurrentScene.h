// The scene the frame renderer draws this frame. Entering a state makes its scene current,
// and a cutscene becomes current before its level. Until the frame renderer keeps this
// pointer itself, it lives here.
#pragma once

class Scene;

Scene* GetCurrentScene();
void SetCurrentScene(Scene* scene);
