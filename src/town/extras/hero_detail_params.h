/// What "pop_herodetail" is opened with.
#pragma once

namespace bw {

struct HeroDetailParams {
    int career = 1;  ///< A row of the career table.
};

}  // namespace bw
