// NavSettings: the agent and the voxel grid a navigation mesh is built for.
#pragma once

namespace volley::navigation {

// Defaults fit a fighter (a capsule about 0.5 wide in radius and 2 tall) on our 40 × 40 maps: at
// 0.1 m cells such a map is a 400 × 400 grid, built in a few tens of milliseconds.
struct NavSettings {
  float agentRadius = 0.5f;           // metres kept clear of walls and obstacles [> 0]
  float agentHeight = 2.0f;           // metres of headroom needed to stand [> 0]
  float agentMaxClimb = 0.3f;         // metres of step an agent walks up or down [>= 0]
  float agentMaxSlope = 45.0f;        // degrees; steeper surfaces are not walked on [0, 90)
  float cellSize = 0.1f;              // metres, on x and z [0.02, 1]
  float cellHeight = 0.1f;            // metres, on y [0.02, 1]
  float regionMinSize = 8.0f;         // cells on a side; smaller islands are dropped
  float regionMergeSize = 20.0f;      // cells on a side; smaller regions merge into neighbours
  float edgeMaxLength = 12.0f;        // metres; longer border edges are split
  float edgeMaxError = 1.3f;          // cells the simplified border may stray from the voxel one
  float detailSampleDistance = 6.0f;  // cells between height samples of the detail mesh
  float detailSampleMaxError = 1.0f;  // cells of height the detail mesh may be off
  int maxSearchNodes = 2048;          // nodes of the path search; bounds its memory and time
};

}  // namespace volley::navigation
