using System.Collections.Generic;

namespace Json.Linq
{
    public abstract class JContainer : JToken, IList<JToken>
    {
        private readonly List<JToken> _items = new List<JToken>();
        private string _name;

        protected override IList<JToken> ChildrenTokens => _items;
        public int Count => ChildrenTokens.Count;
        public JToken this[int index] => _items[index];
        public string Name() => _name;
        public override bool HasValues => ChildrenTokens.Count > 0;
        internal JContainer(string name) => _name = name;
        public bool Contains(JToken item) => _items.Contains(item);

        public void Clear()
        {
            _items.Clear();
        }
    }
}
