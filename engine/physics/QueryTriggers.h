#pragma once

namespace Engine {

// Whether a query finds trigger colliders too.
enum class QueryTriggers { Include, Ignore };

} // namespace Engine
