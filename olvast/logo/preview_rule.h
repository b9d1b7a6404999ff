#pragma once

namespace olvast::logo {

// Where a picture is drawn in the preview area, from its top-left corner.
struct PreviewPlacement {
  int width = 0;
  int height = 0;
  bool scaled = false;
};

// A picture smaller than the area both ways keeps its size. Otherwise it is scaled, keeping its
// proportions, to fill the area's width when h / areaHeight is the smaller ratio (its height
// then trunc(areaWidth / w x h)), else the area's height (width trunc(areaHeight / h x w)).
// An empty picture or area gives an empty placement.
PreviewPlacement PlacePreview(int width, int height, int areaWidth, int areaHeight);

}  // namespace olvast::logo
