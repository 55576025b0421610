/*
 * Keeps the routes in one function-local static that setSceneRoutes replaces whole and the lookups
 * read. The pointers they return point into it, so they hold only until the next setSceneRoutes.
 */
#include "shell/scene_routes.h"

#include <cassert>
#include <utility>

namespace shell {
namespace {

std::vector<SceneRoute>& table() {
  static std::vector<SceneRoute> routes;
  return routes;
}

}  // namespace

void setSceneRoutes(std::vector<SceneRoute> routes) {
  for (std::size_t i = 0; i < routes.size(); ++i) {
    assert(routes[i].createScene != nullptr && routes[i].imageFiles != nullptr);
    for (std::size_t j = 0; j < i; ++j) {
      assert(routes[i].levelCode == kNotRouted || routes[i].levelCode != routes[j].levelCode);
    }
  }
  table() = std::move(routes);
}

const SceneRoute* routeForLevel(int code) {
  // Without this, code 0 would match the first unrouted row.
  if (code == kNotRouted) return nullptr;
  for (const SceneRoute& route : table()) {
    if (route.levelCode == code) return &route;
  }
  return nullptr;
}

const SceneRoute* launchRoute() { return table().empty() ? nullptr : &table().front(); }

}  // namespace shell
