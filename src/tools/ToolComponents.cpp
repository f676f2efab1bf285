/*
 * Adds the tool components to the global registry under the type names given to them here.
 */
#include "tools/ToolComponents.hpp"

#include "engine/Registry.hpp"
#include "tools/CreateTXT.hpp"
#include "tools/ToolRunLabel.hpp"

void registerToolComponents() {
    engine::Registry& registry = engine::Registry::global();
    registry.add<CreateTXT>("CreateTXT");
    registry.add<ToolRunLabel>("ToolRunLabel");
}
