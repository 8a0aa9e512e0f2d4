// oglReachTree: slots of box edges under a tree whose every node keeps the largest edges below it.
#include "shapelib/canvas/ReachTree.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace
{
constexpr std::size_t kFirstCapacity = 64;
} // namespace

oglReachTree::Edges oglReachTree::Nowhere()
{
    const double lowest = -std::numeric_limits<double>::infinity();
    return {lowest, lowest};
}

oglReachTree::Slot oglReachTree::Take()
{
    if (!m_given.empty())
    {
        const Slot slot = m_given.back();
        m_given.pop_back();
        return slot;
    }
    if (m_nextSlot >= m_capacity)
        Grow();
    return m_nextSlot++;
}

void oglReachTree::Give(Slot slot)
{
    Unset(slot);
    m_given.push_back(slot);
}

void oglReachTree::Unset(Slot slot)
{
    Set(slot, Nowhere().right, Nowhere().bottom);
}

void oglReachTree::Set(Slot slot, double right, double bottom)
{
    if (slot >= m_nextSlot)
        return;
    Edges edges = std::isfinite(right) && std::isfinite(bottom) ? Edges{right, bottom} : Nowhere();
    std::size_t node = m_capacity + slot;
    m_nodes[node] = edges;
    // Up to the root, as long as a node's maxima change.
    for (node /= 2; node >= 1; node /= 2)
    {
        const Edges& left = m_nodes[2 * node];
        const Edges& rightChild = m_nodes[2 * node + 1];
        edges = {std::max(left.right, rightChild.right), std::max(left.bottom, rightChild.bottom)};
        if (edges.right == m_nodes[node].right && edges.bottom == m_nodes[node].bottom)
            break;
        m_nodes[node] = edges;
    }
}

void oglReachTree::Clear()
{
    m_nodes.clear();
    m_capacity = 0;
    m_nextSlot = 0;
    m_given.clear();
}

bool oglReachTree::Farthest(double* right, double* bottom) const
{
    if (m_capacity == 0 || !std::isfinite(m_nodes[1].right))
        return false;
    *right = m_nodes[1].right;
    *bottom = m_nodes[1].bottom;
    return true;
}

void oglReachTree::Grow()
{
    // Twice the leaves; the old leaves keep their slots and the inner nodes
    // are computed once from below.
    const std::size_t capacity = std::max(kFirstCapacity, 2 * m_capacity);
    std::vector<Edges> nodes(2 * capacity, Nowhere());
    std::copy(m_nodes.begin() + static_cast<std::ptrdiff_t>(m_capacity), m_nodes.end(),
              nodes.begin() + static_cast<std::ptrdiff_t>(capacity));
    for (std::size_t node = capacity - 1; node >= 1; --node)
        nodes[node] = {std::max(nodes[2 * node].right, nodes[2 * node + 1].right),
                       std::max(nodes[2 * node].bottom, nodes[2 * node + 1].bottom)};
    m_nodes = std::move(nodes);
    m_capacity = capacity;
}
