/*
 * A generic catalog, as a user would feed it to the analysis.
 */
package org.example.store;

import java.util.HashMap;
import java.util.Iterator;
import java.util.List;
import java.util.Map;

/** Keeps values by name. */
public abstract class Catalog<V> extends AbstractStore<String>
        implements Iterable<V>, java.io.Serializable {
    private static final long serialVersionUID = 1L;

    private Map<String,V> items = new HashMap<>();
    protected final List<Listener<? super V>> listeners = new ArrayList<>();

    public Catalog(String name, int capacity) {
        super(name);
        if (capacity < 0) { throw new IllegalArgumentException("capacity < 0: {"); }
    }

    public synchronized V get(String key) {
        return items.get(key); // a '}' in a comment
    }

    @Override
    public void put(String key, V value) { items.put(key, value); }

    protected abstract void load(java.io.InputStream in) throws java.io.IOException;

    @Override @Deprecated
    public Iterator<V> iterator() {
        return (Iterator<V>) items.values().iterator();
    }

    static class Entry {
        int hits;
    }
}
