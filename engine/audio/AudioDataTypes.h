#pragma once

namespace Engine {

struct DataTypes;

// Makes AudioSource and the AudioClip record loadable from designer files under their class
// names. A clip in a file is its name and length in seconds only; a volume outside 0 to 1 or a
// negative length is refused at load.
void RegisterAudioDataTypes(DataTypes& types);

} // namespace Engine
