#pragma once

#include <cstddef>
#include <memory>
#include <vector>

namespace engine
{
// A list whose copies share their items until one of them is changed: thousands of copies of
// one template (the soil's quarter tiles, the trees) hold one list between them. Reading,
// also through a non-const list, never unshares; operator[], push_back and Edit do.
template <class T>
class SharedList
{
public:
    using const_iterator = typename std::vector<T>::const_iterator;

    SharedList() = default;
    SharedList(std::vector<T> items) : items(std::make_shared<std::vector<T>>(std::move(items))) {}

    const_iterator begin() const { return View().begin(); }
    const_iterator end() const { return View().end(); }
    std::size_t size() const { return View().size(); }
    bool empty() const { return View().empty(); }
    const T& operator[](std::size_t index) const { return View()[index]; }
    T& operator[](std::size_t index) { return Edit()[index]; }
    void push_back(T item) { Edit().push_back(std::move(item)); }

    // This list's own items, copied first when other lists share them.
    std::vector<T>& Edit()
    {
        if (!items)
            items = std::make_shared<std::vector<T>>();
        else if (items.use_count() > 1)
            items = std::make_shared<std::vector<T>>(*items);
        return *items;
    }

private:
    const std::vector<T>& View() const
    {
        static const std::vector<T> none;
        return items ? *items : none;
    }

    std::shared_ptr<std::vector<T>> items;
};
}
