// oglReachTree: the farthest right and bottom edges of a changing set of boxes, kept as a tree of maxima.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// Holds one pair of edges (right, bottom) per slot and answers the largest
// right and the largest bottom edge of all slots at once. A slot is taken
// for a box and given back when the box goes; setting a slot's edges costs
// O(log n) at most (a change that does not move a maximum stops early), the
// answer O(1). A slot without a box, or whose edges are not finite numbers,
// counts as reaching nowhere.
class oglReachTree
{
public:
    using Slot = std::uint32_t;

    // A slot of its own, reaching nowhere until Set.
    Slot Take();
    // The slot reaches nowhere and may be taken again.
    void Give(Slot slot);
    // The slot's box reaches right to right and down to bottom; both count
    // only when both are finite.
    void Set(Slot slot, double right, double bottom);
    // The slot reaches nowhere (it keeps its slot).
    void Unset(Slot slot);
    // Every slot reaches nowhere and is given back.
    void Clear();

    // The largest right and bottom edges set (each on its own), or false
    // when no slot reaches anywhere.
    bool Farthest(double* right, double* bottom) const;

private:
    struct Edges
    {
        double right, bottom;
    };
    static Edges Nowhere();
    void Grow();
    // Leaves sit at m_nodes[m_capacity + slot]; node i holds the maxima of
    // nodes 2i and 2i + 1, node 1 those of every slot.
    std::vector<Edges> m_nodes;
    std::size_t m_capacity = 0;
    Slot m_nextSlot = 0;
    std::vector<Slot> m_given;
};
