/*
 * A generic repository, as a user would feed it to the analysis.
 */
package org.example.store;

import java.util.HashMap;
import java.util.Iterator;
import java.util.List;
import java.util.Map;

/** Keeps values by key. */
public abstract class Repository<K,V> extends AbstractStore<K>
        implements Iterable<V>, java.io.Serializable {
    private static final long serialVersionUID = 1L;

    private Map<K,V> items = new HashMap<>();
    protected final List<Listener<? super V>> listeners = new ArrayList<>();

    public Repository(String name, int capacity) {
        super(name);
        if (capacity < 0) { throw new IllegalArgumentException("capacity < 0: {"); }
    }

    public synchronized V get(K key) {
        return items.get(key); // a '}' in a comment
    }

    @Override
    public void put(K key, V value) { items.put(key, value); }

    protected abstract void load(java.io.InputStream in) throws java.io.IOException;

    @Override @SuppressWarnings("unchecked")
    public Iterator<V> iterator() {
        return (Iterator<V>) items.values().iterator();
    }

    static class Entry {
        int hits;
    }
}
