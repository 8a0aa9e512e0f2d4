package demo.util;

import java.util.Objects;
import java.util.function.BiFunction;

// The shape of java.util.Map: a generic interface with abstract, default and
// static methods.
public interface Lookup<K, V> {
    int size();

    V get(Object key);

    V put(K key, V value);

    default V getOrDefault(Object key, V defaultValue) {
        V v;
        return (((v = get(key)) != null) || containsKey(key))
            ? v
            : defaultValue;
    }

    default void replaceAll(BiFunction<? super K, ? super V, ? extends V> function) {
        Objects.requireNonNull(function);
    }

    boolean containsKey(Object key);

    static <K, V> Lookup<K, V> of() {
        return null;
    }

    static <K, V> Lookup<K, V> copyOf(Lookup<? extends K, ? extends V> map) {
        return null;
    }
}
